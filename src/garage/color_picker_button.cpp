/*
 * Draws a hue strip or a saturation and brightness square and turns pointer, stick and step input
 * into colour changes. Each input becomes a fraction counted from the bottom left corner and goes
 * through `pick`, which writes to the shared setter and does not move the handle itself. The
 * handle and the painted square follow when the setter calls back into `SetColor`, registered in
 * `start`. That keeps surfaces on one setter in agreement, whichever of them was used.
 */
#include "garage/color_picker_button.h"

#include <algorithm>
#include <cmath>

#include "garage/tuning_color_setter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/input/input.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/widget.h"

namespace cs {
namespace {

constexpr int kFieldPixels = 48;  // the square is smooth when filtered; repainted per hue

uint8_t byte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// `height` has to be at least 2, as the rows are spread over `height - 1`.
std::shared_ptr<Image> ColorPickerButton::makeHueStripImage(int height) {
  auto image = std::make_shared<Image>(1, height);
  for (int y = 0; y < height; ++y) {
    // Row 0 is the top of the image: the top of the strip is hue 1 (red again).
    const float hue = 1.0f - float(y) / float(height - 1);
    const Color c = HSBColor{hue < 1.0f ? hue : 0.0f, 1.0f, 1.0f, 1.0f}.ToColor();
    image->set(0, y, byte(c.r), byte(c.g), byte(c.b));
  }
  image->mipmaps = false;
  return image;
}

void ColorPickerButton::paintField(Image& image, float hue) {
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float s = float(x) / float(image.width - 1);
      const float b = 1.0f - float(y) / float(image.height - 1);
      const Color c = HSBColor{hue, s, b, 1.0f}.ToColor();
      image.set(x, y, byte(c.r), byte(c.g), byte(c.b));
    }
  // A new version marks the pixels as changed, since the image object itself stays the same.
  ++image.version;
}

void ColorPickerButton::start() {
  Widget* surface = gameObject().getComponent<Widget>();
  if (!surface) return;
  if (kind == Kind::SaturationBrightness) {
    m_field = std::make_shared<Image>(kFieldPixels, kFieldPixels);
    m_field->mipmaps = false;
    paintField(*m_field, 0.0f);
    m_fieldHue = 0.0f;
    if (auto* sprite = gameObject().getComponent<Sprite>()) sprite->setImage(m_field);
  }
  // The setter may keep its receivers after this object is gone, so the callbacks hold a checked
  // reference instead of `this`.
  Ref<ColorPickerButton> self = this;
  surface->onPress = [self](const UiPointerEvent& e) {
    if (ColorPickerButton* p = self.get()) {
      p->pressed = true;
      if (p->onTouched) p->onTouched();
      p->pick(p->fractionAt(e.position));
    }
  };
  surface->onDrag = [self](const UiPointerEvent& e) {
    if (ColorPickerButton* p = self.get(); p && p->pressed) p->pick(p->fractionAt(e.position));
  };
  surface->onRelease = [self](const UiPointerEvent&) {
    if (ColorPickerButton* p = self.get()) p->pressed = false;
  };
  if (TuningColorSetter* setter = tcs.get()) {
    setter->setColorReceivers.push_back([self](const HSBColor& c) {
      if (ColorPickerButton* p = self.get()) p->SetColor(c);
    });
    setter->colorChangeReceivers.push_back([self](const HSBColor& c) {
      if (ColorPickerButton* p = self.get()) p->SetColor(c);
    });
    // The page that first showed the picker set its colour before this surface started
    // listening: take it now, so the handles and the field never start at red's corner.
    SetColor(setter->color);
  }
}

void ColorPickerButton::update() {
  const Input* input = engine().service<Input>();
  const UiSystem* ui = engine().service<UiSystem>();
  const Widget* surface = gameObject().getComponent<Widget>();
  // Only the focused surface reads the stick, so the strip and the square do not move together.
  if (!input || !ui || !surface || ui->focused() != surface) return;
  Vec2 stick{input->gamepadAxis(GamepadAxis::LeftX), input->gamepadAxis(GamepadAxis::LeftY)};
  if (kind == Kind::HueStrip) stick.x = 0.0f;
  if (stick == Vec2(0.0f)) return;  // the dead zone is already applied
  // The strip's top is red again and is held just under 1.
  const Vec2 top{1.0f, kind == Kind::HueStrip ? 0.9999f : 1.0f};
  const Vec2 target =
      glm::clamp(m_fraction + stick * (kStickGlidePerSecond * engine().time().unscaledDelta()),
                 Vec2(0.0f), top);
  // Stops before `onTouched`, so a stick held against an edge does not count as a touch.
  if (glm::all(glm::lessThan(glm::abs(target - m_fraction), Vec2(1e-6f)))) return;  // at an edge
  if (onTouched) onTouched();
  pick(target);
}

// `start` may set a colour before the layout has run, so the design size stands in until there is
// a real width.
Vec2 ColorPickerButton::surfaceSize() const {
  const Widget* surface = gameObject().getComponent<Widget>();
  if (surface && surface->laidOut() && surface->rect().width() > 0.0f)
    return surface->rect().size();
  return designSize;
}

// Without a usable rectangle the current fraction comes back, which leaves the colour as it is.
// Points outside are clamped, so a drag past the edge holds the edge value.
Vec2 ColorPickerButton::fractionAt(Vec2 windowPoint) const {
  const Widget* surface = gameObject().getComponent<Widget>();
  if (!surface) return m_fraction;
  const Vec2 local = surface->windowToLocal(windowPoint);
  const UiRect& r = surface->rect();
  if (r.width() <= 0.0f || r.height() <= 0.0f) return m_fraction;
  return {std::clamp((local.x - r.min.x) / r.width(), 0.0f, 1.0f),
          std::clamp((local.y - r.min.y) / r.height(), 0.0f, 1.0f)};
}

void ColorPickerButton::pick(Vec2 fraction) {
  fraction = glm::clamp(fraction, Vec2(0.0f), Vec2(1.0f));
  TuningColorSetter* setter = tcs.get();
  if (!setter) return;
  if (kind == Kind::HueStrip)
    // The top of the strip is red again: keep hue below 1 so the handle stays at the top.
    setter->SetHue(std::min(fraction.y, 0.9999f));
  else
    setter->SetSaturationBrightness(fraction.x, fraction.y);
}

void ColorPickerButton::nudge(Vec2 step) {
  if (onTouched) onTouched();
  pick(m_fraction + step);
}

// Returns false when the step would change nothing, so the caller can tell an edge from a move.
bool ColorPickerButton::step(UiDirection direction) {
  Vec2 move{0.0f};
  switch (direction) {
    case UiDirection::Left:
      move.x = -kStep;
      break;
    case UiDirection::Right:
      move.x = kStep;
      break;
    case UiDirection::Up:
      move.y = kStep;
      break;  // brightness and hue grow upwards
    case UiDirection::Down:
      move.y = -kStep;
      break;
  }
  if (kind == Kind::HueStrip) move.x = 0.0f;
  const Vec2 target = glm::clamp(m_fraction + move, Vec2(0.0f), Vec2(1.0f));
  // The strip's top is red again and is held just under 1.
  const float top = kind == Kind::HueStrip ? 0.9999f : 1.0f;
  // On the strip at 0.9999, Up gives a target of 1, a difference of 0.0001 that passes the 1e-6
  // test though `pick` would cap it again. The extra check against `top` reports no move there.
  const bool moves =
      std::abs(target.x - m_fraction.x) > 1e-6f ||
      (std::abs(target.y - m_fraction.y) > 1e-6f && !(move.y > 0 && m_fraction.y >= top));
  if (!moves) return false;
  nudge(move);
  return true;
}

void ColorPickerButton::SetColor(const HSBColor& color) {
  m_fraction = kind == Kind::HueStrip ? Vec2(0.5f, color.h) : Vec2(color.s, color.b);
  if (Widget* h = handle.get()) h->setPosition(m_fraction * surfaceSize());
  // A new hue means repainting 48 x 48 = 2304 pixels, so a change of saturation or brightness
  // alone moves just the handle.
  if (kind == Kind::SaturationBrightness && m_field && std::abs(color.h - m_fieldHue) > 1e-4f) {
    paintField(*m_field, color.h);
    m_fieldHue = color.h;
  }
}

}  // namespace cs
