/*
 * Simulates a car by writing friction, motor torque and brake torque to its wheel colliders and
 * adding drag to its rigidbody. GetInput stores the pedal and steers the front wheels; fixedUpdate
 * then smooths the pedal into _throttle and works out the forces. Revs and gear are computed last
 * in a step, so the motor torque uses those of the step before. While _start is false the car is
 * held on its brakes and the gearbox stands still.
 */
#include "racing/car_engine.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/wheel_collider.h"
#include "racing/wheel_effects.h"

namespace cs {

namespace {

constexpr float kAirDensity = 1.2041f;  // kg/m³
constexpr float kWheelMass = 150.0f;
constexpr float kWheelDampingRate = 1.25f;

float signOf(float v) {
  return v < 0.0f ? -1.0f : 1.0f;
}  // 0 counts as positive

Vec3 lerpAngles(const Vec3& from, const Vec3& to, float t) {
  // Clamping t makes a long step land on the goal instead of passing it.
  return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// Falls back to a lookup so that speed queries also work before start() has cached the body.
Rigidbody* CarEngine::body() const {
  return m_body ? m_body.get() : gameObject().getComponent<Rigidbody>();
}

void CarEngine::start() {
  m_body = gameObject().getComponent<Rigidbody>();
  if (SpeedNeedle) m_speedNeedleAngles = SpeedNeedle->transform().localEulerAngles();
  if (RpmNeedle) m_rpmNeedleAngles = RpmNeedle->transform().localEulerAngles();
  if (reverseEffect) reverseEffect->setActive(false);
  if (brakeEffects) brakeEffects->setActive(false);
  _tractionScale = 1.0f;
  // UpdateFriction scales this copy by gear, so changing _forwardsWFC.stiffness after start has no
  // effect.
  _cachedForwardsStiffness = _forwardsWFC.stiffness;
  for (int w = 0; w < 4; ++w)
    if (wheels[w]) setUpWheel(*wheels[w], w < 2);
  // Copied once: the needle keeps this unit even if speedType changes later.
  m_speedTypeMPH = speedType == SpeedType::MPH;
}

void CarEngine::setUpWheel(WheelCollider& wheel, bool front) {
  wheel.suspensionDistance = _suspensionRange;
  wheel.spring = front ? _suspensionSpringFront : _suspensionSpringRear;
  wheel.damper = _suspensionDamper;
  wheel.targetPosition = _suspensionTarget;
  wheel.mass = kWheelMass;
  wheel.wheelDampingRate = kWheelDampingRate;
  wheel.forceAppPointDistance = 0.0f;
  wheel.sidewaysFriction = _sidewaysWFC;
  wheel.forwardFriction = _forwardsWFC;
}

// Interpolates linearly between neighbouring points. With the default curve 2250 rpm is halfway
// from 1000 to 3500, giving 210. An empty curve gives no torque.
float CarEngine::torqueAt(float rpm) const {
  const auto& c = _engineTorqueCurve;
  if (c.empty()) return 0.0f;
  if (rpm <= c.front().x) return c.front().y;
  for (std::size_t k = 1; k < c.size(); ++k)
    if (rpm <= c[k].x) {
      // The floor on the divisor avoids dividing by zero when two points share the same rpm.
      const float t = (rpm - c[k - 1].x) / std::max(c[k].x - c[k - 1].x, 1e-3f);
      return c[k - 1].y + (c[k].y - c[k - 1].y) * t;
    }
  return c.back().y;
}

Vec3 CarEngine::localVelocity() const {
  const Rigidbody* b = body();
  if (!b) return Vec3(0.0f);
  // The inverse rotation turns world velocity into the car's own axes: x to the right, z forward.
  return glm::inverse(b->rotation()) * b->velocity();
}

float CarEngine::CurrentSpeed() const {
  const Rigidbody* b = body();
  return b ? glm::length(b->velocity()) * kSpeedFactorMph : 0.0f;
}
float CarEngine::slideAngle() const {
  const Vec3 v = localVelocity();
  if (v.x * v.x + v.z * v.z < 1.0f) return 0.0f;
  // The absolute value makes straight reversing read 0 rather than pi; 3 m/s sideways with 10 m/s
  // backwards gives about 0.29.
  return std::atan2(v.x, std::abs(v.z));
}

float CarEngine::GetCurrentMPS() const {
  return localVelocity().z;
}
float CarEngine::GetCurrentMPH() const {
  return GetCurrentMPS() * kSpeedFactorMph;
}
float CarEngine::GetCurrentKPH() const {
  return GetCurrentMPS() * kSpeedFactorKph;
}

float CarEngine::GetCurrentRPM() const {
  // On the grid the engine revs with the pedal.
  return _start ? _rpm : std::max(_controllerThrottle, 0.0f) * 4500.0f;
}

void CarEngine::update() {
  // Runs on below zero between shifts; fixedUpdate clamps it, so a negative value means the pedal
  // passes straight through.
  _gearChange -= engine().time().delta();
}

void CarEngine::fixedUpdate() {
  const Vec3 relVel = localVelocity();
  // Right after an upshift the throttle comes back gradually.
  _throttle =
      _controllerThrottle + (_throttle - _controllerThrottle) * std::clamp(_gearChange, 0.0f, 1.0f);
  // Order matters: UpdateGear needs the revs and forward slip that CalculateRPM has just measured,
  // and may zero _throttle for the next step's blend.
  if (_start) {
    UpdateFriction(relVel);
    ApplyDrag(relVel);
    ApplyMotorTorque();
    ApplyBrakeTorque(relVel);
    CalculateRPM();
    UpdateGear();
  } else {
    // Held on the grid: no drive and the brakes on.
    for (auto& w : wheels)
      if (w) {
        w->motorTorque = 0.0f;
        w->brakeTorque = _brakeTorque;
      }
  }
  if (interiorActive == 1) updateNeedles();
}

void CarEngine::UpdateFriction(const Vec3& relVel) {
  // -1 marks "no override"; otherwise a _slipfactor of 1 gives a stiffness of 2.5.
  const float sideways =
      _sidewaysStiffnessOverride != -1.0f ? _sidewaysStiffnessOverride : _slipfactor * 2.5f;
  WheelFrictionCurve side = _sidewaysWFC;
  side.stiffness = sideways;
  WheelFrictionCurve brake = _brakeWFC;
  brake.stiffness = _slipfactor * 2.5f;
  // Low gears grip less.
  const float g = std::clamp(
      float(_currentGear + 1) / float(std::max<std::size_t>(_gearRatios.size(), 1)), 0.0f, 1.0f);
  WheelFrictionCurve forward = _forwardsWFC;
  // With six gears, first has g = 1/6 and keeps 0.375 of the stiffness; top gear has g = 1 and
  // keeps it all.
  forward.stiffness = std::clamp(_cachedForwardsStiffness * (0.25f + 0.75f * g),
                                 0.25f * _cachedForwardsStiffness, _cachedForwardsStiffness);
  // Zero throttle counts as forwards, so a car rolling backwards with no pedal gets the braking
  // curve.
  const bool opposing = signOf(_throttle) != signOf(relVel.z);
  for (auto& w : wheels)
    if (w) {
      w->sidewaysFriction = side;
      w->forwardFriction = opposing ? brake : forward;
    }
  // Used up here. As this method runs only while _start is set, an override given on the grid
  // waits for the first driving step.
  _sidewaysStiffnessOverride = -1.0f;
}

void CarEngine::ApplyDrag(const Vec3& relVel) {
  Rigidbody* b = body();
  if (!b) return;
  const float k = _coefDrag * 0.5f * _frontalArea * kAirDensity;
  // v * |v| squares the speed but keeps its sign, so each component pushes against the motion.
  // With the defaults k is about 0.301, so 50 m/s forwards meets roughly 753 N.
  Vec3 f(-relVel.x * std::fabs(relVel.x), -relVel.y * std::fabs(relVel.y),
         -relVel.z * std::fabs(relVel.z));
  f.x *= k * _sideAreaMultiplier;
  f.y *= k * _sideAreaMultiplier;
  f.z *= k;
  // The force was built in the car's axes and is rotated back to world space.
  if (_start) b->addForce(b->rotation() * f);
}

void CarEngine::ApplyMotorTorque() {
  // Reversing makes _rpm negative and a standing wheel makes it 0, so the curve is read at the
  // magnitude, held within 1000..5500.
  const float r = std::clamp(std::max(std::fabs(_rpm), 1000.0f), 1000.0f, 5500.0f);
  const float gear = _gearRatios.empty() ? 0.0f : _gearRatios[std::size_t(_currentGear)];
  const float torque = torqueAt(r) * _throttle * (_tractionControl ? _tractionScale : 1.0f) * gear *
                       _diffRatio * _transmissionEfficiency;
  // Each wheel receives the whole figure, not a quarter. In first gear at 1000 rpm and full
  // throttle that is 180 * 2.3 * 3.42 * 0.7, about 991.
  for (auto& w : wheels)
    if (w) w->motorTorque = torque;  // four-wheel drive
  if (reverseEffect && wheels[0]) reverseEffect->setActive(wheels[0]->rpm() < 0.0f);
}

void CarEngine::ApplyBrakeTorque(const Vec3& relVel) {
  float torque = 0.0f;
  // Below 0.01 m/s nothing brakes, so a pedal held back can start the car reversing. Full opposing
  // pedal at 3000 rpm gives 1000 + 0.54 * 3000 / 60 = 1027.
  if (std::fabs(relVel.z) >= 0.01f && signOf(_throttle) != signOf(relVel.z))
    torque = _brakeTorque * std::fabs(_throttle) + _coefEngineBraking * _rpm / 60.0f;
  for (auto& w : wheels)
    if (w) w->brakeTorque = std::max(torque, 0.0f);
}

void CarEngine::CalculateRPM() {
  const float gear = _gearRatios.empty() ? 0.0f : _gearRatios[std::size_t(_currentGear)];
  // Revs follow the rear left wheel alone; without it they read 0.
  const float w = wheels[3] ? wheels[3]->rpm() : 0.0f;
  _rpm = w * gear * _diffRatio;
  _isSlipping = false;
  // Front wheels supply the forward slip and rear wheels the sideways slip. The search ends at the
  // first slipping wheel, so later wheels leave the stored slips as they were.
  for (int k = 0; k < 4 && !_isSlipping; ++k) {
    if (!wheels[k]) continue;
    const auto& hit = wheels[k]->groundHit();
    if (!wheels[k]->isGrounded()) continue;
    if (k < 2) {
      _forwardSlip = hit.forwardSlip;
      _isSlipping = std::fabs(_forwardSlip) > 0.3f;
    } else {
      _sidewaysSlip = hit.sidewaysSlip;
      _isSlipping = std::fabs(_sidewaysSlip) > 0.15f;
    }
  }
}

void CarEngine::UpdateGear() {
  const int top = int(_gearRatios.size()) - 1;
  // About 1.5 m/s with this speed factor. Reversing is negative and therefore stays in first gear
  // too.
  if (GetCurrentMPH() < 5.0f) {
    _currentGear = 0;
  } else if (_currentGear > 0) {
    if (_rpm < _autoRPMChangeDown) {
      --_currentGear;
      // Zero lets the full pedal through at once after a downshift.
      _gearChange = 0.0f;
    } else if (_rpm > _autoRPMChangeUp && _currentGear <= 4 && _currentGear < top) {
      ++_currentGear;
      // With _throttle zeroed, a full pedal comes back as 0.5 on the next step if the timer still
      // reads 0.5, then closes in on 1. Shifting from first at 4500 rpm drops the revs to about
      // 3480, well above the downshift point.
      _gearChange = 0.5f;
      _throttle = 0.0f;
    }
  } else if (_rpm > _autoRPMChangeUp && top >= 1) {
    _currentGear = 1;
    _gearChange = 0.5f;
    _throttle = 0.0f;
  }
  if (_tractionControl) {
    // Changes by one step per physics step: with 0.05, twenty slipping steps cut the drive
    // entirely, and twenty gripping ones restore it. The new scale acts from the next motor
    // torque.
    if (std::fabs(_forwardSlip) > _tractionControlSlip)
      _tractionScale = std::max(_tractionScale - _tractionControlStep, 0.0f);
    else
      _tractionScale = std::min(_tractionScale + _tractionControlStep, 1.0f);
  }
  Revs = _rpm / 5000.0f;
}

void CarEngine::GetInput(float steering, float accel, float footbrake, float /*handbrake*/) {
  steering = std::clamp(steering, -1.0f, 1.0f);
  _controllerThrottle = std::clamp(accel, -1.0f, 1.0f);
  // Only the negative half of the axis brakes: -0.4 gives 0.4, and any positive value gives 0.
  BrakeInput = -std::clamp(footbrake, -1.0f, 0.0f);
  // The player's steering tightens with speed; at a standstill the speed-based limit is unbounded.
  const float speed = CurrentSpeed();
  float limit = speed > 0.0f ? _maximumTurn / speed * 10.0f : _maximumTurn + 1.0f;
  // With a _maximumTurn of 30 the player's limit is 300 / speed: full lock up to 10, 15 degrees at
  // 20, 3 degrees at 100. Other drivers keep full lock at every speed.
  if (limit > 30.0f || !_isPlayer) limit = _maximumTurn;
  _steer = steering * limit;
  for (int k = 0; k < 2; ++k)
    if (wheels[k]) wheels[k]->steerAngle = _steer;
  const float wheelRpm = wheels[0] ? wheels[0]->rpm() : 0.0f;
  if (brakeEffects) {
    // While the first wheel turns backwards, a pressed pedal leaves the lamp as it was, since the
    // same axis also drives in reverse.
    if (BrakeInput == 0.0f)
      brakeEffects->setActive(false);
    else if (wheelRpm > -0.01f)
      brakeEffects->setActive(true);
  }
  if (reverseEffect) reverseEffect->setActive(wheelRpm < 0.0f);
  if (interiorActive == 1 && steeringWheel) {
    Transform& t = steeringWheel->transform();
    const Vec3 e = t.localEulerAngles();
    // Uses the raw steering rather than the speed-limited angle: full lock shows 45 degrees by
    // default.
    const Quat goal = quatFromEulerDegrees({e.x, e.y, steering * _maximumTurn * 1.5f});
    t.setLocalRotation(glm::slerp(t.localRotation(), goal,
                                  std::clamp(engine().time().delta() * 2.5f, 0.0f, 1.0f)));
  }
  updateWheelEffects();
}

void CarEngine::updateWheelEffects() {
  // One squeal a car is enough: a wheel starts its own only while no other wheel's plays.
  auto anyPlaying = [this] {
    for (const auto& e : wheelEffects)
      if (e && e->IsSkidSoundPlaying()) return true;
    return false;
  };
  for (int k = 0; k < 4; ++k) {
    WheelEffects* e = wheelEffects[std::size_t(k)].get();
    const WheelCollider* w = wheels[std::size_t(k)].get();
    if (!e || !w) continue;
    const WheelHit& hit = w->groundHit();
    const bool spinning =
        w->isGrounded() && (std::fabs(hit.forwardSlip) >= kSpinSlip * _slipfactor ||
                            std::fabs(hit.sidewaysSlip) >= kSlideSlip * _slipfactor);
    if (spinning) {
      e->EmitTyreSmoke();
      // A wheel's own sound counts as well, so a running squeal is not started again.
      if (!anyPlaying()) e->PlaySkidSound();
    } else {
      e->StopSkidSound();
      e->EndSkidTrail();
    }
  }
}

void CarEngine::updateNeedles() {
  const float dt = engine().time().delta();
  if (SpeedNeedle) {
    const float shown = m_speedTypeMPH ? GetCurrentMPH() : GetCurrentKPH();
    // Full scale is 400 in the chosen unit; a negative speed when reversing rests at the start of
    // the range.
    const float z =
        SpeedNeedleRotateRange.x + (SpeedNeedleRotateRange.y - SpeedNeedleRotateRange.x) *
                                       std::clamp(shown / 400.0f, 0.0f, 1.0f);
    Transform& t = SpeedNeedle->transform();
    t.setLocalEulerAngles(lerpAngles(t.localEulerAngles(),
                                     {m_speedNeedleAngles.x, m_speedNeedleAngles.y, z},
                                     dt * _NeedleSmoothing));
  }
  if (RpmNeedle) {
    // Half the range is reached at 4500 rpm, the end at 9000.
    const float z =
        RpmNeedleRotateRange.x + (RpmNeedleRotateRange.y - RpmNeedleRotateRange.x) *
                                     std::clamp(GetCurrentRPM() * 0.5f / 4500.0f, 0.0f, 1.0f);
    Transform& t = RpmNeedle->transform();
    t.setLocalEulerAngles(lerpAngles(t.localEulerAngles(),
                                     {m_rpmNeedleAngles.x, m_rpmNeedleAngles.y, z},
                                     dt * _NeedleSmoothing * 0.5f));
  }
}

}  // namespace cs
