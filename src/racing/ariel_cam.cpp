/*
 * Circles the camera round its target: the angle starts at InitialAngle, grows with frame time,
 * and swings Offset about the vertical axis.
 */
#include "racing/ariel_cam.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace cs {

float ArielCam::advance(float angle, float step) {
  // fmod keeps the sign of its first argument: 5 - 10 gives -5, which becomes 355.
  float a = std::fmod(angle + step, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a;
}

void ArielCam::start() {
  if (!Target) Log::warning("ArielCam: a target must be assigned");
  _orbitAngle = InitialAngle;
}

void ArielCam::lateUpdate() {
  if (!Target) return;
  _orbitAngle = advance(_orbitAngle, OrbitSpeed * engine().time().delta());
  const Vec3 centre = Target->transform().position();
  const Quat turn = glm::angleAxis(glm::radians(_orbitAngle), Vec3(0.0f, 1.0f, 0.0f));
  transform().setPosition(centre + turn * Offset);
  transform().lookAt(centre);
}

}  // namespace cs
