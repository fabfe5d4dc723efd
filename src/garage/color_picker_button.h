#pragma once

#include <functional>
#include <memory>

#include "garage/hsb_color.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_pointer_event.h"

namespace cs {

class TuningColorSetter;
class Widget;
struct Image;

/// One touch surface of the colour picker, on a sprite: the hue strip (vertical, hue 0 at the
/// bottom) or the saturation-brightness square (saturation left to right, brightness bottom to
/// top). A press or drag anywhere on it moves its handle under the finger and tells the setter;
/// "SetColor" and "OnColorChange" from the setter move the handle back and, on the square,
/// repaint its field for the new hue.
class ColorPickerButton : public Component {
 public:
  enum class Kind { HueStrip, SaturationBrightness };

  Kind kind = Kind::SaturationBrightness;
  Ref<TuningColorSetter> tcs;
  Ref<Widget> handle;  ///< a child of this object, anchored at its bottom-left corner
  /// The surface's design size (until the first layout pass gives its rectangle).
  Vec2 designSize{200.0f, 200.0f};
  /// The handle is held: a press started on this surface and has not ended.
  bool pressed = false;
  /// Called on every press (the page shows its install button and cost).
  std::function<void()> onTouched;

  void start() override;
  /// While its surface has the focus, a held left stick glides the handle (the d-pad and arrow
  /// keys step it through `step`).
  void update() override;
  /// Places the handle for `color` (and, on the square, paints the field for its hue).
  void SetColor(const HSBColor& color);
  /// The colour under a point of the surface, as fractions 0..1 of its width and height.
  void pick(Vec2 fraction);
  /// Moves the handle by `step` of the surface (a gamepad's stick or the arrow keys).
  void nudge(Vec2 step);
  /// One step of the arrow keys, the d-pad or a stick flick while the surface has the focus:
  /// the square moves saturation (left, right) and brightness (up, down), the strip moves the
  /// hue (up, down). False when the handle is already at that edge (or the strip is asked to
  /// go sideways), so the focus moves on to the neighbouring control instead.
  bool step(UiDirection direction);

  /// How far one step moves the handle, as a share of the surface.
  static constexpr float kStep = 0.05f;
  /// A stick held all the way glides the handle across the whole surface in about a second.
  static constexpr float kStickGlidePerSecond = 0.9f;

  /// The strip's image (hues bottom to top) and the square's field for `hue`.
  static std::shared_ptr<Image> makeHueStripImage(int height);
  static void paintField(Image& image, float hue);

 private:
  Vec2 fractionAt(Vec2 windowPoint) const;
  Vec2 surfaceSize() const;

  Vec2 m_fraction{0.0f};
  float m_fieldHue = -1.0f;
  std::shared_ptr<Image> m_field;
};

/// The sprite of a picker surface: it takes the keyboard and gamepad focus, and while focused
/// the arrows and the d-pad move its handle (`ColorPickerButton::step`) instead of the focus.
class PickerSurface : public Sprite {
 public:
  Ref<ColorPickerButton> picker;

  bool focusable() const override { return true; }
  bool navigate(UiDirection direction) override {
    ColorPickerButton* p = picker.get();
    return p && p->step(direction);
  }
};

}  // namespace cs
