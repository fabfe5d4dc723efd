#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace cs {

/// The six planes of a view volume, for culling boxes against a camera or a light.
class Frustum {
 public:
  Frustum() = default;
  /// From a combined projection × view matrix (GL clip conventions).
  explicit Frustum(const Mat4& viewProjection);
  /// False only when the box is certainly outside (boxes near corners may pass).
  bool intersects(const Bounds& box) const;

 private:
  std::array<Vec4, 6> m_planes{};  ///< xyz inward normal, w distance
};

}  // namespace cs
