// VehicleController: what one step does with the pedals and the wheel: gears, revs, torque,
// brakes, steering and the assists.

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"

namespace cs {

namespace {

constexpr float kKmh = 3.6f;
// km/h below the speed limit over which the engine's pull fades out, so the car settles at the
// limit instead of bouncing off it.
constexpr float kLimiterFade = 3.0f;
// Share of a gear's range beyond which the engine has no more to give (the rev limiter).
constexpr float kOverRevShare = 1.08f;
// m/s: the car counts as standing for the automatic's reverse and forward engagement.
constexpr float kStandstill = 0.5f;
// Pedal positions that count as pressed and as released for the automatic's decisions.
constexpr float kPedalPressed = 0.1f;
constexpr float kPedalReleased = 0.05f;
// The automatic shifts up only when the car runs at least this share of the gear's top speed.
constexpr float kShiftUpMinCarShare = 0.75f;
// Revs the engine reaches standing with the throttle open, as a share of its range (clutch slip).
constexpr float kLaunchRevShare = 0.35f;
// ABS holds a wheel's brake at this share of what its tyre can take at the curve's peak, and
// lets go of a wheel whose slip passed this many times the peak's slip.
constexpr float kAbsMargin = 0.95f;
constexpr float kAbsReleaseSlip = 2.0f;
// Radians of slide angle from which the car counts as sliding for the gearbox and traction
// control.
constexpr float kSlideAngle = 0.12f;
// In a slide the automatic shifts down only under this share of the lower gear's top speed.
constexpr float kSlideDownShare = 0.35f;
// Traction control lets a driven wheel have this share above what its tyre takes at the peak.
constexpr float kTcsMargin = 1.15f;
// km/h under which ESP leaves the car alone.
constexpr float kEspMinSpeed = 20.0f;
// rad/s of yaw where the traction helper is at its full strength.
constexpr float kTractionYawRate = 2.0f;
// 1/s: the steering assist's rate of turning the velocity at strength 1.
constexpr float kSteerHelperRate = 2.0f;
// 1/s: the rate at which the assist calms the yaw at strength 1 with the wheel centred, and the
// steering input from which it leaves the yaw alone.
constexpr float kYawAssistRate = 3.0f;
constexpr float kHandsOffSteer = 0.3f;
// Radians of slide from which the steering assist, faded by the throttle in the drift friction,
// comes back, and the span over which it is whole again.
constexpr float kDriftHoldAngle = 0.6f;
constexpr float kDriftHoldSpan = 0.4f;
// The spin guard: radians of slide where it starts, over which it reaches its full rate (1/s).
constexpr float kSpinGuardAngle = 0.6f;
constexpr float kSpinGuardSpan = 0.35f;
constexpr float kSpinGuardRate = 10.0f;
// m/s under which the steering assist rests.
constexpr float kSteerHelperMinSpeed = 2.0f;

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

/// Peak forward force per newton of load that a wheel's tyre gives on its ground.
float wheelGrip(const WheelCollider& w) {
  return w.forwardFriction.stiffness * w.groundFriction().forwardGrip * w.forwardGrip *
         w.forwardFriction.extremumValue;
}

bool isDriven(DrivenWheels driven, bool front) {
  return driven == DrivenWheels::All || (driven == DrivenWheels::Front) == front;
}

}  // namespace

VehicleController::Motion VehicleController::measure() const {
  Motion m;
  const Rigidbody& body = *m_body.get();
  const Vec3 v = body.velocity();
  const Quat q = body.rotation();
  m.speedKmh = glm::length(v) * kKmh;
  m.forward = glm::dot(v, q * Vec3(0, 0, 1));
  m.lateral = glm::dot(v, q * Vec3(1, 0, 0));
  m.yawRate = glm::dot(body.angularVelocity(), q * Vec3(0, 1, 0));
  for (const WheelCollider* w : m_wheels) m.grounded += w->isGrounded() ? 1 : 0;
  return m;
}

void VehicleController::updateDrift(const Motion& m) {
  m_slideAngle =
      m.speedKmh * (1.0f / kKmh) > 1.0f ? std::atan2(m.lateral, std::fabs(m.forward)) : 0.0f;
  float slip = 0.0f;
  int rear = 0;
  for (std::size_t i = 0; i < m_wheels.size(); ++i)
    if (!m_front[i] && m_wheels[i]->isGrounded()) {
      slip += std::fabs(m_wheels[i]->groundHit().sidewaysSlip);
      ++rear;
    }
  if (rear > 0) slip /= static_cast<float>(rear);
  const float threshold =
      m_drifting ? settings.driftExitSlipThreshold : settings.driftSlipThreshold;
  // An airborne car keeps the state it took off with: a jump in the middle of a drift goes on.
  const bool drifting = rear > 0 ? (m.speedKmh > settings.driftMinSpeed && slip > threshold)
                                 : (m_drifting && m.speedKmh > settings.driftMinSpeed);
  if (drifting == m_drifting) return;
  m_drifting = drifting;
  const double now = engine().time().time();
  if (drifting) {
    m_driftStart = now;
    onDriftStarted.emit();
  } else {
    onDriftEnded.emit(static_cast<float>(now - m_driftStart));
  }
}

float VehicleController::gearTopSpeed(int gear) const {
  if (gear < 0) return settings.maxReverseSpeed / kKmh;
  if (settings.gearSpeedShares.empty()) return settings.maxSpeed / kKmh;
  const auto i = static_cast<std::size_t>(std::min(gear, totalGears() - 1));
  return settings.maxSpeed / kKmh * settings.gearSpeedShares[i];
}

float VehicleController::drivenWheelSpeed() const {
  float sum = 0.0f;
  int count = 0;
  for (std::size_t i = 0; i < m_wheels.size(); ++i)
    if (isDriven(settings.drivenWheels, m_front[i])) {
      sum += m_wheels[i]->angularVelocity() * m_wheels[i]->radius;
      ++count;
    }
  return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

void VehicleController::updateGears(const Motion& m, float gas, float brake) {
  const VehicleGearbox::Change change = m_gearbox.update(engine().time().fixedDelta());
  if (change.engaged) onGearChanged.emit(change.from, change.to);
  if (!settings.automaticGear || m_gearbox.shifting()) return;
  const int gear = m_gearbox.gear();
  if (gear < 0) {
    if (m.forward > -kStandstill && gas > kPedalPressed && brake < kPedalReleased) shiftTo(0);
    return;
  }
  if (m.forward < kStandstill && brake > kPedalPressed && gas < kPedalReleased) {
    shiftTo(-1);
    return;
  }
  // Up when the revs run out, but only once the car itself is well into the gear: a wheelspin
  // alone would shift into a gear the car cannot pull yet, and straight back down.
  // In a slide the gear is held (short of the rev limit): a shift up in mid-drift would take
  // away the torque that keeps the rear wheels spinning.
  const float top = gearTopSpeed(gear);
  const bool sliding = std::fabs(m_slideAngle) > kSlideAngle;
  const float upShare = sliding ? kOverRevShare : settings.gearShiftUpShare;
  if (gear + 1 < totalGears() && std::max(drivenWheelSpeed(), m.forward) >= top * upShare &&
      m.forward >= top * kShiftUpMinCarShare) {
    shiftTo(gear + 1);
  } else if (gear > 0 &&
             m.forward < gearTopSpeed(gear - 1) *
                             (sliding ? kSlideDownShare : settings.gearShiftDownShare)) {
    // A slide sheds speed; a shift down in it would cut the drive for the shift's delay just
    // when the throttle holds the tail out, so the gear is kept until the car is really slow.
    shiftTo(gear - 1);
  }
}

void VehicleController::updateEngine(float dt, float throttle, float drivenSpeed) {
  const float range = settings.maxEngineRPM - settings.minEngineRPM;
  float target = 0.0f;
  if (m_engineRunning) {
    const int gear = m_gearbox.shifting() ? m_gearbox.targetGear() : m_gearbox.gear();
    const float share =
        std::clamp(std::fabs(drivenSpeed) / gearTopSpeed(gear), 0.0f, kOverRevShare);
    target = settings.minEngineRPM + range * std::max(share, throttle * kLaunchRevShare);
  }
  m_rpm += (target - m_rpm) * std::min(1.0f, settings.rpmResponse * dt);
}

void VehicleController::driveWheels(const Motion& m, float throttle, float drivenSpeed,
                                    float boost) {
  m_tcsActive = false;
  const int gear = m_gearbox.gear();
  float torque = 0.0f;
  if (!m_gearbox.shifting() && m_engineRunning && throttle > 0.0f &&
      !settings.gearSpeedShares.empty()) {
    const float share = settings.gearSpeedShares[static_cast<std::size_t>(std::max(gear, 0))];
    const float ratio = settings.finalDriveRatio / std::max(share, 1e-3f);
    torque = settings.engineTorque * settings.torqueCurve.evaluate(m_rpm, settings.maxEngineRPM) *
             ratio * throttle * m_boost.torqueFactor(settings, boost);
    const float limit =
        gear < 0 ? settings.maxReverseSpeed
                 : settings.maxSpeed + (m_boost.boosting() ? settings.nitroSpeedBonus : 0.0f);
    torque *= clamp01((limit - m.speedKmh) / kLimiterFade);
    const float revShare = std::fabs(drivenSpeed) / gearTopSpeed(gear);
    torque *= clamp01((kOverRevShare - revShare) / (kOverRevShare - 1.0f));
    torque *= static_cast<float>(direction());
  }

  int front = 0, rear = 0;
  for (std::size_t i = 0; i < m_wheels.size(); ++i)
    if (isDriven(settings.drivenWheels, m_front[i])) (m_front[i] ? front : rear) += 1;
  const float frontShare = front == 0  ? 0.0f
                           : rear == 0 ? 1.0f
                                       : clamp01(m_driftFriction ? settings.driftFrontTorqueShare
                                                                 : settings.frontTorqueShare);
  for (std::size_t i = 0; i < m_wheels.size(); ++i) {
    WheelCollider& w = *m_wheels[i];
    if (!isDriven(settings.drivenWheels, m_front[i])) {
      w.motorTorque = 0.0f;
      continue;
    }
    float t = m_front[i] ? torque * frontShare / static_cast<float>(front)
                         : torque * (1.0f - frontShare) / static_cast<float>(rear);
    // Traction control minds launches and straight lines; in a slide it lets the wheels spin,
    // as a drift needs them to.
    if (settings.TCS && w.isGrounded() && std::fabs(m_slideAngle) < kSlideAngle) {
      // Never more torque than the tyre can put down at its peak, and less once it spins anyway.
      const float cap = kTcsMargin * w.groundHit().force * wheelGrip(w) * w.radius;
      if (std::fabs(t) > cap) {
        t = std::copysign(cap, t);
        m_tcsActive = true;
      }
      const float slip = w.groundHit().forwardSlip * static_cast<float>(direction());
      if (slip > settings.TCSThreshold) {
        t *= clamp01(1.0f -
                     settings.TCSStrength * (slip - settings.TCSThreshold) / settings.TCSThreshold);
        m_tcsActive = true;
      }
    }
    w.motorTorque = t;
  }
}

void VehicleController::brakeWheels(const Motion& m, float brake, float handbrake,
                                    float& throttle) {
  m_absActive = false;
  m_espActive = false;
  int espWheel = -1;
  float espTorque = 0.0f;
  if (settings.ESP && handbrake < kPedalReleased && m.speedKmh > kEspMinSpeed && m.grounded >= 3 &&
      std::fabs(m_slideAngle) > settings.ESPThreshold) {
    // Brake the front wheel on the outside of the rotation: its drag turns the car back.
    const float excess =
        clamp01((std::fabs(m_slideAngle) - settings.ESPThreshold) / settings.ESPThreshold);
    const bool wantLeft = m.yawRate > 0.0f;
    for (std::size_t i = 0; i < m_wheels.size(); ++i)
      if (m_front[i] && m_left[i] == wantLeft) espWheel = static_cast<int>(i);
    espTorque = settings.ESPStrength * settings.brakeTorque * excess;
    throttle *= 1.0f - 0.5f * excess;
    m_espActive = espWheel >= 0;
  }
  for (std::size_t i = 0; i < m_wheels.size(); ++i) {
    WheelCollider& w = *m_wheels[i];
    float b = brake * settings.brakeTorque * (m_front[i] ? 1.0f : settings.rearBrakeShare);
    if (static_cast<int>(i) == espWheel) b += espTorque;
    if (settings.ABS && b > 0.0f && w.isGrounded()) {
      // Hold the brake a little under what the tyre takes at its peak; past the peak the grip
      // falls and the wheel would lock, so a wheel already slipping that far is let go this step.
      const float limit = kAbsMargin * w.groundHit().force * wheelGrip(w) * w.radius;
      const bool locking = w.groundHit().forwardSlip * static_cast<float>(direction()) <
                           -kAbsReleaseSlip * w.forwardFriction.extremumSlip;
      if (b > limit || locking) {
        b = locking ? 0.0f : limit;
        m_absActive = true;
      }
    }
    if (!m_front[i]) b += handbrake * settings.handbrakeTorque;
    w.brakeTorque = b;
  }
}

void VehicleController::steerWheels(const Motion& m, float steer, float throttle) {
  float lock = settings.steerAngle + (settings.highSpeedSteerAngle - settings.steerAngle) *
                                         clamp01(m.speedKmh / settings.highSpeedSteerAngleAtSpeed);
  // Counter-steering (towards where the car slides) may use the full lock: that is how a
  // drift is held and caught.
  if (steer * m.lateral > 0.0f)
    lock = std::min(settings.steerAngle, lock + std::fabs(m_slideAngle) * kRadToDeg);
  const bool intoTurn = steer * m.yawRate > 0.0f;
  m_tractionFactor = settings.tractionHelper && intoTurn
                         ? 1.0f - clamp01(settings.tractionHelperStrength) *
                                      clamp01(std::fabs(m.yawRate) / kTractionYawRate)
                         : 1.0f;
  // On the power in the drift friction the rear tyres give up some side grip: the throttle
  // holds the angle and lifting off lets the tail come back.
  const float rearGrip =
      m_driftFriction ? 1.0f - clamp01(settings.driftThrottleRearGripLoss) * clamp01(throttle)
                      : 1.0f;
  for (std::size_t i = 0; i < m_wheels.size(); ++i) {
    WheelCollider& w = *m_wheels[i];
    w.steerAngle = m_front[i] ? steer * lock : 0.0f;
    w.sidewaysGrip = m_front[i] ? m_tractionFactor : rearGrip;
  }
}

void VehicleController::assistBody(const Motion& m, float dt, float handbrake, float steer,
                                   float throttle) {
  Rigidbody& body = *m_body.get();
  const Quat q = body.rotation();
  const Vec3 up = q * Vec3(0, 1, 0);

  // The handbrake lets the tail go; in the drift friction the throttle keeps it out. Without
  // this the assist would turn every held drift back into a grip turn within a second.
  // Past the angles a drift is held at, the assist comes back whatever the throttle.
  const float overAngle = clamp01((std::fabs(m_slideAngle) - kDriftHoldAngle) / kDriftHoldSpan);
  const float driftHold = m_driftFriction ? clamp01(settings.driftThrottleAssistFade) *
                                                clamp01(throttle) * (1.0f - overAngle)
                                          : 0.0f;
  const float strength = clamp01(settings.steerHelperLinearVelStrength) *
                         (1.0f - clamp01(handbrake)) * (1.0f - driftHold);
  if (strength > 0.0f && m.grounded == static_cast<int>(m_wheels.size()) &&
      m.forward > kSteerHelperMinSpeed) {
    // Turn the velocity part of the way towards where the car points.
    const Vec3 v = body.velocity();
    const float angle = -m_slideAngle * std::min(strength * kSteerHelperRate * dt, 1.0f);
    body.setVelocity(glm::angleAxis(angle, up) * v);
    // Hands off the wheel, the assist also calms the yaw: a slide the player lets go of
    // straightens out instead of winding into a spin. Counter-steering keeps full control.
    const float handsOff = clamp01(1.0f - std::fabs(steer) / kHandsOffSteer);
    if (handsOff > 0.0f) {
      const float share = std::min(strength * kYawAssistRate * handsOff * dt, 1.0f);
      body.setAngularVelocity(body.angularVelocity() - up * (m.yawRate * share));
    }
  }

  // The spin guard: in the drift friction, a slide past the held angles that the yaw still
  // widens has that yaw calmed, so a drift on weak counter-steer saturates instead of
  // spinning round. The yaw that closes the slide is left alone.
  if (m_driftFriction && m.grounded >= 2 && m.yawRate * m_slideAngle < 0.0f) {
    const float guard = clamp01((std::fabs(m_slideAngle) - kSpinGuardAngle) / kSpinGuardSpan);
    const float share = std::min(guard * kSpinGuardRate * dt, 1.0f);
    body.setAngularVelocity(body.angularVelocity() - up * (m.yawRate * share));
  }

  const float stiffness[2] = {settings.antiRollFront, settings.antiRollRear};
  for (int axle = 0; axle < 2; ++axle) {
    const int l = m_axle[axle][0], r = m_axle[axle][1];
    if (l < 0 || r < 0 || stiffness[axle] <= 0.0f) continue;
    WheelCollider& left = *m_wheels[static_cast<std::size_t>(l)];
    WheelCollider& right = *m_wheels[static_cast<std::size_t>(r)];
    const float difference = left.compression() * left.suspensionDistance -
                             right.compression() * right.suspensionDistance;
    const float force = stiffness[axle] * difference;
    // The bar lifts the side that dips and pulls down the other: a roll torque, no net lift.
    if (left.isGrounded()) body.addForceAtPosition(up * force, left.transform().position());
    if (right.isGrounded()) body.addForceAtPosition(-up * force, right.transform().position());
  }
}

}  // namespace cs
