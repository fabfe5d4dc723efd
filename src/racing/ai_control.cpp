/*
 * Drives a car towards a target object by turning its position and heading into steering and
 * acceleration each fixed step. A wanted speed is lowered by caution, an optional limit and recent
 * contact with another car, then compared with the current speed. A watchdog looks at the
 * resulting acceleration and can override it with a timed reverse. Collision callbacks only set
 * the avoidance state, which the next fixed step reads.
 */
#include "racing/ai_control.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "racing/car_engine.h"
#include "racing/perlin_noise.h"

namespace cs {

namespace {

// The bounds may be given in descending order: from 30 to 0, a value of 10 gives 20/30, about
// 0.67. Equal bounds give 0 instead of dividing by zero.
float inverseLerp(float a, float b, float v) {
  return a != b ? std::clamp((v - a) / (b - a), 0.0f, 1.0f) : 0.0f;
}

float signOf(float v) {
  return v < 0.0f ? -1.0f : 1.0f;
}

// The clamp keeps rounding from pushing the cosine outside the domain of acos, which would return
// NaN.
float angleBetween(const Vec3& a, const Vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-6f || lb < 1e-6f) return 0.0f;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

}  // namespace

void AiControl::awake() {
  m_car = gameObject().getComponent<CarEngine>();
}

float AiControl::now() const {
  return float(engine().time().time());
}

// Also sets the car going again after it has stopped at an earlier target.
void AiControl::SetTarget(GameObject* target) {
  _target = target;
  _start = true;
}

void AiControl::fixedUpdate() {
  CarEngine* car = m_car.get();
  if (!car) return;
  if (!_target || !_start) {
    car->GetInput(0.0f, 0.0f, 0.0f, 0.0f);
    return;
  }
  Rigidbody* body = car->body();
  const Quat rotation = body ? body->rotation() : transform().rotation();
  const Vec3 position = body ? body->position() : transform().position();
  const Vec3 velocity = body ? body->velocity() : Vec3(0.0f);
  const float spin = body ? glm::length(body->angularVelocity()) : 0.0f;
  const float t = now();

  // Returning here keeps the stuck timer from running during the manoeuvre.
  if (now() < m_reverseUntil) {
    // Backing out: straight back with the wheels turned away from where it wants to go.
    car->GetInput(m_reverseSteer, -1.0f, -1.0f, 0.0f);
    return;
  }

  Vec3 fwd = rotation * Vec3(0.0f, 0.0f, 1.0f);
  // At speed the direction of travel replaces the nose, so a sliding car is judged by where it is
  // really going.
  if (glm::length(velocity) > car->_topSpeed * 0.1f) fwd = velocity;

  const Transform& target = _target->transform();
  float desired = car->_topSpeed;
  float caution = 0.0f;
  switch (_brakeCondition) {
    case BrakeCondition::TargetDirectionDiference:
      caution = inverseLerp(
          0.0f, _cautiousMaxAngle,
          std::max(spin * _cautiousAngularVelocityFactor, angleBetween(target.forward(), fwd)));
      break;
    case BrakeCondition::TargetDistance:
      caution = std::max(
          inverseLerp(0.0f, _cautiousMaxAngle, spin * _cautiousAngularVelocityFactor),
          inverseLerp(_cautiousMaxDistance, 0.0f, glm::length(target.position() - position)));
      break;
    case BrakeCondition::NeverBrake:
      break;
  }
  // Blends from full speed to the cautious speed: top speed 100, factor 0.4 and caution 0.5 give
  // 70.
  desired = car->_topSpeed + (car->_topSpeed * _cautiousSpeedFactor - car->_topSpeed) * caution;
  if (speedLimit)
    desired = std::min(desired, speedLimit(glm::length(velocity)) * CarEngine::kSpeedFactorMph);

  Vec3 aim = target.position();
  if (t < _avoidOtherCarTime) {
    aim += target.right() * _avoidPathOffset;
    desired *= _avoidOtherCarSlowdown;
  } else {
    // Noise of 0.5 leaves the aim on the target's centre; 0 and 1 shift it a full wander distance
    // left or right.
    aim += target.right() * ((2.0f * perlinNoise(t * _lateralWanderSpeed, _randomPerlin) - 1.0f) *
                             _lateralWanderDistance);
  }
  m_desired = desired;

  const float speed = car->CurrentSpeed();
  const float sensitivity = desired < speed ? _brakeSensitivity : _accelSensitivity;
  // The wander only ever scales the clamped demand, so it cannot turn braking into acceleration
  // while the amount and the noise stay within 0..1.
  const float accel = std::clamp((desired - speed) * sensitivity, -1.0f, 1.0f) *
                      ((1.0f - _accelWanderAmount) +
                       perlinNoise(t * _accelWanderSpeed, _randomPerlin) * _accelWanderAmount);

  const Vec3 local = glm::inverse(rotation) * (aim - position);
  const float angle = glm::degrees(std::atan2(local.x, local.z));
  // A negative speed mirrors the steering, since a car rolling backwards swings its nose the other
  // way.
  const float steer = std::clamp(angle * _steerSensitivity, -1.0f, 1.0f) * signOf(speed);

  if (watchForStuck(*car, accel)) {
    m_reverseSteer = -signOf(angle);
    car->GetInput(m_reverseSteer, -1.0f, -1.0f, 0.0f);
    return;
  }
  car->GetInput(steer, accel, accel, 0.0f);
  // The distance is taken to the shifted aim point, wander or avoidance included, not to the
  // target itself.
  if (_StopWhenTargetReached && glm::length(local) < _reachTargetThreshold) _start = false;
}

// Returns true only when a reverse has just begun; the caller must then drop its normal input for
// this step.
bool AiControl::watchForStuck(CarEngine& car, float accel) {
  if (!car._start || accel <= 0.1f || std::fabs(car.GetCurrentMPS()) > stuckSpeed) {
    // Only a clearly moving car clears the failure count, so creeping just above the stuck speed
    // does not pass for a recovery.
    if (std::fabs(car.GetCurrentMPS()) > stuckSpeed * 3.0f) m_failedRecoveries = 0;
    m_stuckFor = 0.0f;
    return false;
  }
  m_stuckFor += engine().time().fixedDelta();
  if (m_stuckFor < stuckSeconds) return false;
  m_stuckFor = 0.0f;
  ++m_recoveries;
  // The first failure reverses and the second in a row calls onStuck. Without that callback the
  // car keeps on trying to reverse.
  if (++m_failedRecoveries > 1 && onStuck) {
    // Backing out has not helped: put the car back on the road.
    m_failedRecoveries = 0;
    onStuck();
    return false;
  }
  m_reverseUntil = now() + reverseSeconds;
  return true;
}

void AiControl::onCollisionStay(const CollisionEvent& event) {
  if (!event.other) return;
  const CarEngine* other = event.other->getComponent<CarEngine>();
  if (!other || other == m_car.get()) return;
  const Vec3 local = transform().inverseTransformPoint(event.other->transform().position());
  const Vec3 forward = transform().forward();
  const Vec3 toOther = event.other->transform().position() - transform().position();
  // Each step of contact renews the window, so avoidance lasts one second beyond the last touch.
  _avoidOtherCarTime = now() + 1.0f;
  // Only a car ahead halves the speed; one behind or exactly alongside leaves it unchanged.
  _avoidOtherCarSlowdown = angleBetween(forward, toOther) < 90.0f ? 0.5f : 1.0f;
  // Swerve to the side away from the other car.
  _avoidPathOffset = -_lateralWanderDistance * signOf(std::atan2(local.x, local.z));
}

}  // namespace cs
