/*
 * Turns the camera to its target while TrackTarget is set, skipping near-zero distances that give
 * no direction.
 */
#include "racing/static_cam.h"

#include "platform/core/game_object.h"

namespace cs {

void StaticCam::lateUpdate() {
  if (!target || !TrackTarget) return;
  const Vec3 to = target->transform().position() - transform().position();
  if (glm::length(to) < 1e-5f) return;
  transform().lookAt(target->transform().position());
}

}  // namespace cs
