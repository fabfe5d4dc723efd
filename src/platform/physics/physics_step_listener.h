#pragma once

namespace cs {

/// Something simulated inside the physics step itself (a wheel): it runs after every component's
/// `fixedUpdate` and right before the world advances, so whatever the game wrote this step (motor
/// torque, steering) is used at once, whatever the order the components were created in.
class PhysicsStepListener {
 public:
  virtual ~PhysicsStepListener() = default;
  /// `dt` is the fixed step in seconds. Forces added here act during this step.
  virtual void prePhysicsStep(float dt) = 0;
};

}  // namespace cs
