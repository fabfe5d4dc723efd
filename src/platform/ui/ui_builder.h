#pragma once

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/filled_sprite.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/texture_view.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_theme.h"

namespace cs {

/// What scene builders make their screens with: each call creates one named child object with
/// one widget, placed by a `UiLayout` and dressed in the theme, and returns the widget for any
/// further settings. The objects are the engine's; the builder owns nothing and may be dropped.
class UiBuilder {
 public:
  enum class ButtonKind {
    Primary,  ///< accent colour: the main action of a screen
    Quiet,    ///< dark: secondary actions, back, arrows
  };

  /// Takes the theme of the engine's `UiSystem` service when there is one.
  explicit UiBuilder(Engine& engine);
  UiBuilder(Engine& engine, const UiTheme& theme) : m_engine(engine), m_theme(theme) {}

  const UiTheme& theme() const { return m_theme; }
  Engine& engine() const { return m_engine; }

  /// A new root object with a canvas (1280x720 design pixels).
  UiCanvas& canvas(std::string name, int sortOrder = 0);
  /// A child object with a bare widget of type W (any widget kind) at `layout`.
  template <class W>
  W& add(GameObject& parent, std::string name, const UiLayout& layout) {
    W& w = m_engine.createObject(std::move(name), &parent).template addComponent<W>();
    w.setLayout(layout);
    return w;
  }

  /// A plain group: moves, fades and scales its children together.
  Widget& group(GameObject& parent, std::string name, const UiLayout& layout);
  /// A dark translucent rounded panel with a hairline border and a soft shadow.
  Panel& panel(GameObject& parent, std::string name, const UiLayout& layout);
  /// A full-screen dimming layer that also blocks the pointer (behind a modal panel).
  Panel& scrim(GameObject& parent, std::string name);
  /// Text in the theme's colour with a soft shadow for readability.
  Label& label(GameObject& parent, std::string name, const UiLayout& layout, std::string text,
               float fontSize, FontWeight weight = FontWeight::Regular,
               Label::HAlign align = Label::HAlign::Center);
  /// A button with its caption in a child label named "Label" (empty caption: no label).
  Button& button(GameObject& parent, std::string name, const UiLayout& layout, std::string caption,
                 ButtonKind kind = ButtonKind::Primary);
  Slider& slider(GameObject& parent, std::string name, const UiLayout& layout, float value = 0.0f);
  /// An image, or with none a solid rounded shape in `color`.
  Sprite& sprite(GameObject& parent, std::string name, const UiLayout& layout,
                 std::shared_ptr<const Image> image, const Color& color);
  FilledSprite& filledSprite(GameObject& parent, std::string name, const UiLayout& layout,
                             FilledSprite::Method method, std::shared_ptr<const Image> image,
                             const Color& color);
  TextureView& textureView(GameObject& parent, std::string name, const UiLayout& layout,
                           std::shared_ptr<const Image> texture);
  /// A scroll view with its moving child "Content" (stretched over the view, so content children
  /// anchored at its centre start centred).
  ScrollView& scrollView(GameObject& parent, std::string name, const UiLayout& layout,
                         bool horizontal = true);

 private:
  Engine& m_engine;
  UiTheme m_theme;
};

}  // namespace cs
