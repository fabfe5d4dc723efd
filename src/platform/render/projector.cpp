/*
 * Turns a projector's settings and its object's pose into matrices, and finds its world box by
 * undoing them on the corners of clip space. The combined matrix must be invertible, so `nearClip`
 * and `farClip` must differ.
 */
#include "platform/render/projector.h"

#include "platform/core/transform.h"

namespace cs {

Mat4 Projector::projection() const {
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspectRatio;
    return glm::ortho(-w, w, -h, h, nearClip, farClip);
  }
  return glm::perspective(fieldOfView * kDegToRad, aspectRatio, nearClip, farClip);
}

Mat4 Projector::view() const {
  // Same convention as a camera: +Z forward, +X right of the image.
  const Transform& t = transform();
  const Mat4 rigid = glm::translate(Mat4(1.0f), t.position()) * glm::toMat4(t.rotation());
  // Flips z because glm's projections look along -Z; the object's scale is left out.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(rigid);
}

Bounds Projector::worldBounds() const {
  const Mat4 inv = glm::inverse(viewProjection());
  Bounds b;
  for (int i = 0; i < 8; ++i) {
    const Vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
    const Vec4 w = inv * ndc;
    b.add(Vec3(w) / w.w);
  }
  return b;
}

}  // namespace cs
