#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class CarEngine;
class GameObject;

/// An AI driver: steers its `CarEngine` at a moving target point (the tracker's, placed ahead on
/// the route), slows for corners, spins and a close target, wanders a little sideways and on the
/// throttle, swerves away for a second after touching another car, and backs out when it has
/// been stuck (against a barrier or another car) for a few seconds.
class AiControl : public Component {
 public:
  enum class BrakeCondition { NeverBrake = 0, TargetDirectionDiference = 1, TargetDistance = 2 };

  BrakeCondition _brakeCondition = BrakeCondition::TargetDistance;
  float _cautiousSpeedFactor = 0.05f;  ///< share of top speed at full caution
  float _cautiousMaxAngle = 50.0f;     ///< degrees of full caution
  float _cautiousMaxDistance = 100.0f;
  float _cautiousAngularVelocityFactor = 30.0f;
  float _steerSensitivity = 0.05f;
  float _accelSensitivity = 0.04f;
  float _brakeSensitivity = 1.0f;
  float _lateralWanderDistance = 3.0f;
  float _lateralWanderSpeed = 0.1f;
  float _accelWanderAmount = 0.1f;
  float _accelWanderSpeed = 0.1f;
  bool _start = false;
  Ref<GameObject> _target;
  bool _StopWhenTargetReached = false;
  float _reachTargetThreshold = 2.0f;
  float _randomPerlin = 0.0f;  ///< this driver's noise offset, set by whoever creates it

  // Recovery: a driver that has wanted to move but stayed below `stuckSpeed` for `stuckSeconds`
  // reverses, steering the other way, for `reverseSeconds`.
  float stuckSpeed = 1.5;  ///< m/s
  float stuckSeconds = 2.0f;
  float reverseSeconds = 1.6f;
  /// Called when backing out has not freed the car (hung on a barrier, on its roof): the race
  /// puts it back on the route. May be empty.
  std::function<void()> onStuck;
  /// The fastest the road ahead allows, m/s, given the car's speed in m/s (the corners the
  /// driver can see coming); empty: no limit beyond the caution above.
  std::function<float(float)> speedLimit;

  /// Drives at `target` from now on.
  void SetTarget(GameObject* target);

  /// The avoidance manoeuvre in progress (for the tests and the debug readout).
  float avoidOtherCarTime() const { return _avoidOtherCarTime; }
  float avoidOtherCarSlowdown() const { return _avoidOtherCarSlowdown; }
  float avoidPathOffset() const { return _avoidPathOffset; }
  bool recovering() const { return m_reverseUntil > now(); }
  int recoveries() const { return m_recoveries; }
  /// The speed the driver wanted in the last step, in `CarEngine::CurrentSpeed` units.
  float desiredSpeed() const { return m_desired; }

  void awake() override;
  void fixedUpdate() override;
  void onCollisionStay(const CollisionEvent& event) override;
  void onCollisionEnter(const CollisionEvent& event) override { onCollisionStay(event); }

 private:
  float now() const;
  bool watchForStuck(CarEngine& car, float accel);

  Ref<CarEngine> m_car;
  float _avoidOtherCarTime = 0.0f;
  float _avoidOtherCarSlowdown = 0.0f;
  float _avoidPathOffset = 0.0f;
  float m_desired = 0.0f;
  float m_stuckFor = 0.0f;
  float m_reverseUntil = -1.0f;
  float m_reverseSteer = 0.0f;
  int m_recoveries = 0;
  int m_failedRecoveries = 0;  ///< reversals in a row that did not free the car
};

}  // namespace cs
