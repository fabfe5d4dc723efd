#pragma once

#include <cmath>
#include <functional>

#include "platform/ui/ui_draw_list.h"

namespace cs {

/// What the draw list paints at a window point: the last (top-most) triangle that covers it with
/// all three corners opaque enough, so that the smoothed fringes of shapes do not count.
struct DrawProbe {
  const UiBatch* batch = nullptr;
  Color color;  ///< the triangle's colour at the point (its corners blended)
  explicit operator bool() const { return batch != nullptr; }
};

inline DrawProbe probe(const UiDrawList& list, Vec2 p,
                       const std::function<bool(const UiBatch&)>& which = {}) {
  auto side = [](Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  DrawProbe found;
  for (const UiBatch& b : list.batches) {
    if (which && !which(b)) continue;
    if (b.clip.z >= 0.0f && (p.x < b.clip.x || p.y < b.clip.y || p.x > b.clip.x + b.clip.z ||
                             p.y > b.clip.y + b.clip.w))
      continue;
    for (uint32_t i = b.firstIndex; i + 2 < b.firstIndex + b.indexCount; i += 3) {
      const UiVertex& v0 = list.vertices[list.indices[i]];
      const UiVertex& v1 = list.vertices[list.indices[i + 1]];
      const UiVertex& v2 = list.vertices[list.indices[i + 2]];
      if (v0.color.a < 0.01f || v1.color.a < 0.01f || v2.color.a < 0.01f) continue;
      // Each edge function is proportional to the weight of the corner opposite that edge.
      const float e01 = side(v0.position, v1.position, p);
      const float e12 = side(v1.position, v2.position, p);
      const float e20 = side(v2.position, v0.position, p);
      const bool neg = e01 < 0 || e12 < 0 || e20<0, pos = e01> 0 || e12 > 0 || e20 > 0;
      const float area = e01 + e12 + e20;
      if ((neg && pos) || std::fabs(area) < 1e-9f) continue;
      const float w0 = e12 / area, w1 = e20 / area, w2 = e01 / area;
      found.batch = &b;
      found.color = {v0.color.r * w0 + v1.color.r * w1 + v2.color.r * w2,
                     v0.color.g * w0 + v1.color.g * w1 + v2.color.g * w2,
                     v0.color.b * w0 + v1.color.b * w1 + v2.color.b * w2,
                     v0.color.a * w0 + v1.color.a * w1 + v2.color.a * w2};
    }
  }
  return found;
}

inline bool sameColor(const Color& a, const Color& b, float tolerance = 0.02f) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
         std::fabs(a.b - b.b) < tolerance && std::fabs(a.a - b.a) < tolerance;
}

}  // namespace cs
