/*
 * Turns presses, drags and directional input into a number and paints it as a filled track with a
 * round handle. Pointer and directional input both end in setValue, which notifies, while a change
 * of range or rounding mode adjusts the stored value silently. The same track ends serve input and
 * drawing, so the handle is painted where the pointer is read.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_theme.h"

namespace cs {

float Slider::clampValue(float v) const {
  v = std::clamp(v, m_min, m_max);
  return m_wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float value) {
  const float v = clampValue(value);
  // The comparison follows clamping, so pushing against an end of the range calls nothing. The
  // value is stored before the callback runs, so a listener that reads value() sees the new one.
  if (v == m_value) return;
  m_value = v;
  if (onValueChanged) onValueChanged(m_value);
}

void Slider::setValueWithoutNotify(float value) {
  m_value = clampValue(value);
}

void Slider::setRange(float minValue, float maxValue) {
  m_min = minValue;
  m_max = std::max(maxValue, minValue + 1e-6f);
  m_value = clampValue(m_value);
}

void Slider::setWholeNumbers(bool whole) {
  m_wholeNumbers = whole;
  m_value = clampValue(m_value);
}

float Slider::normalizedValue() const {
  return (m_value - m_min) / (m_max - m_min);
}

void Slider::trackEnds(Vec2& start, Vec2& end) const {
  const UiRect r = rect();
  const Vec2 c = r.center();
  // Pulling both ends in by the handle's radius keeps the handle inside the rectangle at 0 and 1.
  const float inset = m_style.handleRadius;
  if (m_vertical) {
    start = {c.x, r.min.y + inset};
    end = {c.x, r.max.y - inset};
  } else {
    start = {r.min.x + inset, c.y};
    end = {r.max.x - inset, c.y};
  }
}

bool Slider::hitTest(Vec2 p) const {
  // The handle overhangs a thin slider; catch touches on all of it.
  return rect().inset(-m_style.handleRadius).contains(p);
}

void Slider::followPointer(const UiPointerEvent& e) {
  Vec2 start, end;
  trackEnds(start, end);
  const Vec2 p = windowToLocal(e.position);
  const Vec2 axis = end - start;
  const float len2 = glm::dot(axis, axis);
  // Projects the pointer onto the track, so movement across it has no effect. For x from 13 to
  // 187, a pointer at 100 gives 87 / 174 = 0.5. A track of zero length gives 0 instead of dividing
  // by zero.
  const float t = len2 > 0.0f ? glm::dot(p - start, axis) / len2 : 0.0f;
  setNormalizedValue(std::clamp(t, 0.0f, 1.0f));
}

bool Slider::navigate(UiDirection direction) {
  const bool along = m_vertical
                         ? (direction == UiDirection::Up || direction == UiDirection::Down)
                         : (direction == UiDirection::Left || direction == UiDirection::Right);
  if (!along) return false;
  const float sign =
      (direction == UiDirection::Right || direction == UiDirection::Up) ? 1.0f : -1.0f;
  const float step = m_wholeNumbers ? 1.0f : (m_max - m_min) * 0.1f;
  setValue(m_value + sign * step);
  // Directions along the track count as handled even when the value is already at its end.
  return true;
}

void Slider::draw(UiDrawContext& ctx) {
  UiPainter p(ctx.builder(), *this);
  Vec2 start, end;
  trackEnds(start, end);
  const float half = m_style.trackThickness * 0.5f;
  auto bar = [&](Vec2 a, Vec2 b) {
    // Growing by half the thickness, also used as the corner radius, gives round caps centred on
    // both points.
    return UiRect{glm::min(a, b) - Vec2(half), glm::max(a, b) + Vec2(half)};
  };
  const float t = normalizedValue();
  const Vec2 knob = start + (end - start) * t;
  p.roundedRect(bar(start, end), half, m_style.trackColor);
  const Color fill = interactable() ? m_style.fillColor : fade(m_style.fillColor, 0.4f);
  p.roundedRect(bar(start, knob), half, lighten(fill, 0.1f), fill);
  const float r = m_style.handleRadius;
  const UiRect handle{knob - Vec2(r), knob + Vec2(r)};
  p.shadow(handle, r, 8.0f, {0.0f, -2.0f}, {0.0f, 0.0f, 0.0f, 0.5f});
  p.roundedRect(handle, r, m_style.handleColor, darken(m_style.handleColor, 0.14f));
  p.roundedRect(handle.inset(r * 0.55f), r * 0.45f, fill);
  if (ctx.focused() == this)
    p.roundedBorder(handle.inset(-4.0f), r + 4.0f, 2.5f, m_style.focusColor);
}

}  // namespace cs
