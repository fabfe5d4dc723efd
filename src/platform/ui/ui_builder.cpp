/*
 * Creates game objects with one widget each and copies theme values into them. The child widgets
 * go through the add template, which creates the object under its parent and applies the layout,
 * after which each method sets colours and style. Because colours and sizes are copied at
 * creation, a widget does not follow later theme changes by itself. Buttons and scroll views are
 * composites that also build a child of their own.
 */
#include "platform/ui/ui_builder.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace cs {
namespace {
UiTheme themeOf(Engine& engine) {
  // Without a UiSystem service the default-constructed theme is used, so a builder also works
  // before or without one. The result is returned by value, and the builder keeps its own copy.
  const UiSystem* ui = engine.service<UiSystem>();
  return ui ? ui->theme() : UiTheme{};
}
}  // namespace

UiBuilder::UiBuilder(Engine& engine) : m_engine(engine), m_theme(themeOf(engine)) {}

UiCanvas& UiBuilder::canvas(std::string name, int sortOrder) {
  UiCanvas& c = m_engine.createObject(std::move(name)).addComponent<UiCanvas>();
  c.setSortOrder(sortOrder);
  return c;
}

Widget& UiBuilder::group(GameObject& parent, std::string name, const UiLayout& layout) {
  return add<Widget>(parent, std::move(name), layout);
}

Panel& UiBuilder::panel(GameObject& parent, std::string name, const UiLayout& layout) {
  Panel& p = add<Panel>(parent, std::move(name), layout);
  p.setColor(m_theme.panel);
  Panel::Style& s = p.style();
  s.cornerRadius = m_theme.panelRadius;
  s.borderWidth = m_theme.borderWidth;
  s.borderColor = m_theme.panelBorder;
  s.shadow = true;
  s.shadowSoftness = m_theme.shadowSoftness;
  s.shadowOffset = m_theme.shadowOffset;
  s.shadowColor = m_theme.shadow;
  s.sheen = m_theme.sheen;
  return p;
}

Panel& UiBuilder::scrim(GameObject& parent, std::string name) {
  Panel& p = add<Panel>(parent, std::move(name), UiLayout::fill());
  p.setColor(m_theme.scrim);
  // Square corners let the dimming colour reach the corners of the area it fills.
  p.style().cornerRadius = 0.0f;
  return p;
}

Label& UiBuilder::label(GameObject& parent, std::string name, const UiLayout& layout,
                        std::string text, float fontSize, FontWeight weight, Label::HAlign align) {
  Label& l = add<Label>(parent, std::move(name), layout);
  l.setText(std::move(text));
  l.setColor(m_theme.text);
  Label::Style& s = l.style();
  s.fontSize = fontSize;
  s.weight = weight;
  s.hAlign = align;
  s.shadowColor = m_theme.textShadow;
  // The shadow drop grows with the text but is at least one design pixel: size 28 gives 2, while
  // size 10 would give 0.71 and is raised to 1.
  s.shadowOffset = {0.0f, -std::max(1.0f, fontSize / 14.0f)};
  return l;
}

Button& UiBuilder::button(GameObject& parent, std::string name, const UiLayout& layout,
                          std::string caption, ButtonKind kind) {
  Button& b = add<Button>(parent, std::move(name), layout);
  Button::Style& s = b.style();
  s.cornerRadius = m_theme.buttonRadius;
  s.disabledColor = m_theme.buttonDisabled;
  s.focusColor = m_theme.focusRing;
  if (kind == ButtonKind::Primary) {
    b.setColor(m_theme.accent);
    s.pressedColor = m_theme.accentPressed;
  } else {
    b.setColor(m_theme.buttonQuiet);
    s.pressedColor = m_theme.buttonQuietPressed;
  }
  // The caption is a child of the button's own object, inset by 8 at the sides and 2 above and
  // below. An empty caption creates no child, so code that looks up "Label" must allow for its
  // absence.
  if (!caption.empty()) {
    Label& l = label(b.gameObject(), "Label", UiLayout::fill(8.0f, 2.0f, 8.0f, 2.0f),
                     std::move(caption), m_theme.buttonTextSize, FontWeight::Bold);
    // A long caption may shrink from the button text size, with the theme's caption size set as
    // the minimum.
    l.style().shrinkToFit = true;
    l.style().minFontSize = m_theme.captionSize;
  }
  return b;
}

Slider& UiBuilder::slider(GameObject& parent, std::string name, const UiLayout& layout,
                          float value) {
  Slider& s = add<Slider>(parent, std::move(name), layout);
  s.style().trackColor = m_theme.track;
  s.style().fillColor = m_theme.accent;
  s.style().handleColor = m_theme.text;
  s.style().focusColor = m_theme.focusRing;
  // The slider still has its default range of 0 to 1 here, so a value of 5 is stored as 1. For
  // another range, call setRange on the returned slider and then set the value again.
  s.setValueWithoutNotify(value);
  return s;
}

Sprite& UiBuilder::sprite(GameObject& parent, std::string name, const UiLayout& layout,
                          std::shared_ptr<const Image> image, const Color& color) {
  Sprite& s = add<Sprite>(parent, std::move(name), layout);
  s.setImage(std::move(image));
  s.setColor(color);
  // The radius matters only while there is no image, since an image is drawn without it.
  s.setCornerRadius(m_theme.smallRadius);
  return s;
}

FilledSprite& UiBuilder::filledSprite(GameObject& parent, std::string name, const UiLayout& layout,
                                      FilledSprite::Method method,
                                      std::shared_ptr<const Image> image, const Color& color) {
  FilledSprite& s = add<FilledSprite>(parent, std::move(name), layout);
  s.setMethod(method);
  s.setImage(std::move(image));
  s.setColor(color);
  s.setCornerRadius(m_theme.smallRadius);
  return s;
}

TextureView& UiBuilder::textureView(GameObject& parent, std::string name, const UiLayout& layout,
                                    std::shared_ptr<const Image> texture) {
  TextureView& t = add<TextureView>(parent, std::move(name), layout);
  t.setTexture(std::move(texture));
  return t;
}

ScrollView& UiBuilder::scrollView(GameObject& parent, std::string name, const UiLayout& layout,
                                  bool horizontal) {
  ScrollView& s = add<ScrollView>(parent, std::move(name), layout);
  s.setHorizontal(horizontal);
  // Exactly one axis is enabled, and a caller who wants both can switch the other on afterwards.
  s.setVertical(!horizontal);
  Widget& content = add<Widget>(s.gameObject(), "Content", UiLayout::fill());
  // The view moves the object registered here, so items to be scrolled belong under content(), not
  // directly under the view.
  s.setContent(content.gameObject());
  return s;
}

}  // namespace cs
