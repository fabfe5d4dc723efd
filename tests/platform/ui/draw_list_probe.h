#pragma once

#include <functional>

#include "platform/ui/ui_draw_list.h"

namespace cs {

/// Finds what the draw list paints at a window point: the last (top-most) triangle that covers
/// it with all three corners opaque enough, so the smoothed fringes of shapes do not count.
struct DrawProbe {
  const UiBatch* batch = nullptr;
  Color color;  ///< colour of the triangle's first corner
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
    for (uint32_t i = b.firstIndex; i + 2 < b.firstIndex + b.indexCount + 0; i += 3) {
      const UiVertex& v0 = list.vertices[list.indices[i]];
      const UiVertex& v1 = list.vertices[list.indices[i + 1]];
      const UiVertex& v2 = list.vertices[list.indices[i + 2]];
      if (v0.color.a < 0.01f || v1.color.a < 0.01f || v2.color.a < 0.01f) continue;
      const float d0 = side(v0.position, v1.position, p), d1 = side(v1.position, v2.position, p),
                  d2 = side(v2.position, v0.position, p);
      const bool neg = d0 < 0 || d1 < 0 || d2<0, pos = d0> 0 || d1 > 0 || d2 > 0;
      if (neg && pos) continue;
      found.batch = &b;
      found.color = v0.color;
    }
  }
  return found;
}

inline bool sameColor(const Color& a, const Color& b, float tolerance = 0.02f) {
  return std::fabs(a.r - b.r) < tolerance && std::fabs(a.g - b.g) < tolerance &&
         std::fabs(a.b - b.b) < tolerance && std::fabs(a.a - b.a) < tolerance;
}

}  // namespace cs
