#pragma once

#include <algorithm>

#include "platform/core/math.h"

namespace cs {

/// An axis-aligned rectangle given by its two corners. In widget space (design pixels, y up) `min`
/// is the bottom-left corner; in window space (pixels, y down) it is the top-left one.
struct UiRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};

  static UiRect fromPositionSize(Vec2 position, Vec2 size) { return {position, position + size}; }
  Vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  /// The point at normalised coordinates `t` (0,0 = `min`, 1,1 = `max`).
  Vec2 at(Vec2 t) const { return min + (max - min) * t; }
  UiRect intersect(const UiRect& o) const {
    UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  UiRect unite(const UiRect& o) const { return {glm::min(min, o.min), glm::max(max, o.max)}; }
  UiRect inset(float by) const { return {min + Vec2(by), max - Vec2(by)}; }
  bool operator==(const UiRect&) const = default;
};

}  // namespace cs
