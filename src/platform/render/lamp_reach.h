#pragma once

#include <span>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/view_info.h"

namespace cs {

class Light;

/// Where a lamp's light can land: a world box (for culling surfaces against it) and the corners
/// of a tighter convex solid around the lit volume (for the lamp's rectangle on screen). A
/// headlight's box is as wide at the lamp as at the far end of its beam, which from a chase
/// camera covers the whole screen; its cone does not.
struct LampReach {
  Bounds box;
  std::vector<Vec3> hull;  ///< points whose convex hull holds everything the lamp lights

  /// A point light's sphere (as a box), or a spot's cone: the lamp and a polygon around the
  /// disc at the end of its range (a spot wider than 120° counts as a point light).
  static LampReach of(const Light& light);
};

/// The screen rectangle (pixels, GL origin, x y width height) that the convex hull of `points`
/// covers in `view`, a pixel wider all round and clamped to the view. False (and `rect`
/// untouched) when a point lies behind the camera: the hull may then cover any of the screen.
bool screenRectOf(std::span<const Vec3> points, const ViewInfo& view, int rect[4]);

/// The eight corners of a box.
std::vector<Vec3> boxCorners(const Bounds& box);

}  // namespace cs
