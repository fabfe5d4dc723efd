#pragma once

#include <cmath>

#include "platform/core/math.h"

namespace cs {

/// A 2D affine map p' = M p + t, the placement of a widget's local space in its parent's space or
/// in the window. Composes like matrices: `(a * b).apply(p) == a.apply(b.apply(p))`.
struct UiAffine {
  Vec2 col0{1.0f, 0.0f};  ///< image of the local x axis
  Vec2 col1{0.0f, 1.0f};  ///< image of the local y axis
  Vec2 offset{0.0f};      ///< image of the local origin

  static UiAffine translation(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
  /// Rotation by `radians` counter-clockwise (in a y-up space) and a scale along the local axes.
  static UiAffine rotationScale(float radians, Vec2 scale) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {Vec2(c, s) * scale.x, Vec2(-s, c) * scale.y, Vec2(0.0f)};
  }

  Vec2 apply(Vec2 p) const { return col0 * p.x + col1 * p.y + offset; }
  Vec2 applyVector(Vec2 v) const { return col0 * v.x + col1 * v.y; }
  UiAffine operator*(const UiAffine& o) const {
    return {applyVector(o.col0), applyVector(o.col1), apply(o.offset)};
  }
  float determinant() const { return col0.x * col1.y - col1.x * col0.y; }
  /// The inverse map; the identity when this map is degenerate (a widget scaled to 0).
  UiAffine inverse() const {
    const float det = determinant();
    if (std::fabs(det) < 1e-12f) return {};
    const Vec2 c0 = Vec2(col1.y, -col0.y) / det;
    const Vec2 c1 = Vec2(-col1.x, col0.x) / det;
    const Vec2 o = -(c0 * offset.x + c1 * offset.y);
    return {c0, c1, o};
  }
  /// Lengths of the images of the unit axes: how many target units one local unit spans.
  Vec2 axisScale() const { return {glm::length(col0), glm::length(col1)}; }
  /// True when the map only scales and translates (no rotation or shear), so that rectangles stay
  /// axis-aligned and text can be snapped to whole pixels.
  bool axisAligned() const { return std::fabs(col0.y) < 1e-5f && std::fabs(col1.x) < 1e-5f; }
};

}  // namespace cs
