/*
 * Keeps a camera at its mount: start() snaps to it, physics steps ease the rotation and set the
 * field of view, and lateUpdate() copies the position exactly.
 */
#include "racing/driver_cam.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "racing/car_engine.h"

namespace cs {

float DriverCam::fieldOfView(float defaultFov, float speed) {
  const float fov = defaultFov + speed;
  // A default of 40 at speed 15 would be 55 and is held at 50.
  return fov > kMaxFieldOfView ? kMaxFieldOfView : fov;
}

void DriverCam::start() {
  if (!_target) return;
  _cam = gameObject().getComponent<Camera>();
  transform().setPosition(_target->transform().position());
  transform().setRotation(_target->transform().rotation());
  // Saved before fixedUpdate() overwrites it, so speed is not added cumulatively.
  if (_cam) _defaultFOV = _cam->fieldOfView;
}

void DriverCam::fixedUpdate() {
  if (!_target) return;
  // The defaults with a 0.02 s step cover 30% of the remaining turn.
  const float t =
      std::clamp(_rotationalDamping * _virtualSensitivy * engine().time().fixedDelta(), 0.0f, 1.0f);
  transform().setRotation(glm::slerp(transform().rotation(), _target->transform().rotation(), t));
  if (_cam) _cam->fieldOfView = fieldOfView(_defaultFOV, _car ? _car->CurrentSpeed() : 0.0f);
}

void DriverCam::lateUpdate() {
  if (_target) transform().setPosition(_target->transform().position());
}

}  // namespace cs
