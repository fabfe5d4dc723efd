#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class Camera;
class CarEngine;
class GameObject;

/// The cockpit view ("Driver Camera"): rides the cockpit mount, turns with it a little late,
/// and widens the view with speed up to 50 degrees.
class DriverCam : public Component {
 public:
  static constexpr float kMaxFieldOfView = 50.0f;

  Ref<CarEngine> _car;
  Ref<GameObject> _target;  ///< the cockpit mount
  float _rotationalDamping = 15.0f;
  float _virtualSensitivy = 1.0f;

  /// The view at `speed` (`CarEngine::CurrentSpeed`) for a camera set to `defaultFov`.
  static float fieldOfView(float defaultFov, float speed);

  void start() override;
  void fixedUpdate() override;
  void lateUpdate() override;

 private:
  Ref<Camera> _cam;
  float _defaultFOV = 60.0f;
};

}  // namespace cs
