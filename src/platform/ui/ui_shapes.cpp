/*
 * Stateless geometry for UI shapes: a rectangle goes in, and border points or a texture coordinate
 * come out. Outlines are in the rectangle's own y-up space, while cornerSegments takes its radius
 * in screen pixels and gives a count that fits segmentsPerCorner of roundedRectOutline.
 */
#include "platform/ui/ui_shapes.h"

#include <algorithm>
#include <cmath>

namespace cs {

int cornerSegments(float radiusPixels) {
  // A radius of 12 gives 8 segments; anything above 24 stays at 16.
  return std::clamp(static_cast<int>(std::ceil(radiusPixels / 1.5f)), 2, 16);
}

std::vector<Vec2> roundedRectOutline(const UiRect& rect, float radius, int segmentsPerCorner) {
  const float r = std::clamp(radius, 0.0f, std::min(rect.width(), rect.height()) * 0.5f);
  if (r <= 0.0f) return {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
  const int segs = std::max(segmentsPerCorner, 1);
  // Corner centres counter-clockwise from the bottom right, each with its arc's start angle.
  const Vec2 centres[4] = {{rect.max.x - r, rect.min.y + r},
                           {rect.max.x - r, rect.max.y - r},
                           {rect.min.x + r, rect.max.y - r},
                           {rect.min.x + r, rect.min.y + r}};
  const float starts[4] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
  std::vector<Vec2> out;
  out.reserve(4 * (segs + 1));
  // Both ends of an arc are emitted, so the straight edges are simply the gaps between one arc's
  // last point and the next arc's first.
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= segs; ++i) {
      const float a = starts[c] + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(segs);
      out.push_back(centres[c] + Vec2(std::cos(a), std::sin(a)) * r);
    }
  return out;
}

std::vector<Vec2> radialFillOutline(const UiRect& rect, float fillAmount, bool clockwise) {
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f || rect.empty()) return {};
  if (fill >= 1.0f) return {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};
  const Vec2 c = rect.center();
  const Vec2 half = rect.size() * 0.5f;
  const float sign = clockwise ? 1.0f : -1.0f;
  // Angles run from 12 o'clock in the sweep direction; the ray at angle a meets the rectangle's
  // border where the first of its two slabs ends.
  auto onBorder = [&](float a) {
    const Vec2 d(sign * std::sin(a), std::cos(a));
    // A ray parallel to a slab never leaves it, so a huge distance lets the other axis win the
    // minimum.
    const float tx = std::fabs(d.x) > 1e-6f ? half.x / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-6f ? half.y / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
  };
  // For a 200x100 rectangle this is about 63 degrees, which puts the corners at roughly 63, 117,
  // 243 and 297.
  const float cornerA = std::atan2(half.x, half.y);
  const float corners[4] = {cornerA, kPi - cornerA, kPi + cornerA, 2.0f * kPi - cornerA};
  const float end = fill * 2.0f * kPi;
  std::vector<Vec2> out{c, onBorder(0.0f)};
  // Half a turn passes two corners, giving five points: centre, top middle, two corners, bottom
  // middle.
  for (float a : corners)
    if (a < end) out.push_back(onBorder(a));
  out.push_back(onBorder(end));
  return out;
}

Vec2 uvInRect(const UiRect& rect, const UiRect& uvRect, Vec2 point) {
  // Keeps the division finite for a rectangle with no width or height.
  const Vec2 size = glm::max(rect.size(), Vec2(1e-6f));
  const Vec2 t = (point - rect.min) / size;
  return {uvRect.min.x + (uvRect.max.x - uvRect.min.x) * t.x,
          uvRect.min.y + (uvRect.max.y - uvRect.min.y) * (1.0f - t.y)};
}

}  // namespace cs
