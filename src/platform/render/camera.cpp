#include "platform/render/camera.h"

#include "platform/core/transform.h"

namespace cs {

Mat4 Camera::view() const {
  // The camera looks along its local +Z with +X to the right of the picture, as
  // `Transform::right` names it; GL looks along -Z with +X right, so the rigid inverse is
  // followed by a flip of Z. The flip mirrors winding: the renderer treats clockwise as front.
  const Transform& t = transform();
  const Mat4 rigid = glm::translate(Mat4(1.0f), t.position()) * glm::toMat4(t.rotation());
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(rigid);
}

}  // namespace cs
