/*
 * Runs a car in fixed steps: the driver writes the input, gear requests are handled, then motion
 * is measured and the drift, gear, boost and engine state updated before the wheels are braked,
 * driven and steered. The body has to be found first, because the wheel layout and sprung masses
 * are worked out in its frame. Collisions reduce durability through a separate path, and signals
 * tell listeners about shifts, boosts, impacts and repairs.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/wheel_collider.h"

namespace cs {

namespace {
float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void VehicleController::awake() {
  // Found now for code that configures the car right after building it; again at start, when
  // every wheel of the car's model is in place.
  m_body = gameObject().getComponentInParent<Rigidbody>();
  rebuildWheels();
}

void VehicleController::start() {
  m_body = gameObject().getComponentInParent<Rigidbody>();
  rebuildWheels();
  // Record the wheels' own set-ups now, before anything applies a preset over them.
  for (WheelCollider* w : m_wheels)
    if (!w->hasDefaultSetup()) w->recordDefaultSetup();
  m_gearbox.reset(0);
  m_rpm = settings.minEngineRPM;
  nos = std::min(nos, settings.maxNos);
  durability = std::min(durability, settings.maxDurability);
}

// Total speed in km/h, whatever its direction, unlike forwardSpeed, which is signed and in m/s: 10
// m/s gives 36 here.
float VehicleController::speed() const {
  const Rigidbody* body = m_body.get();
  return body ? glm::length(body->velocity()) * 3.6f : 0.0f;
}

float VehicleController::forwardSpeed() const {
  const Rigidbody* body = m_body.get();
  return body ? glm::dot(body->velocity(), body->rotation() * Vec3(0, 0, 1)) : 0.0f;
}

bool VehicleController::shiftTo(int gear) {
  if (!m_gearbox.shiftTo(gear, totalGears(), settings.gearShiftingDelay)) return false;
  onShiftStarted.emit(gear);
  return true;
}

bool VehicleController::gearUp() {
  return shiftTo(currentGear() < 0 ? 0 : currentGear() + 1);
}

bool VehicleController::gearDown() {
  // From gear 0 this asks for -1; from a negative gear it does nothing.
  return currentGear() >= 0 && shiftTo(currentGear() - 1);
}

void VehicleController::startEngine() {
  m_engineRunning = true;
}

void VehicleController::killEngine() {
  m_engineRunning = false;
}

void VehicleController::repair() {
  durability = settings.maxDurability;
  onRepaired.emit();
}

void VehicleController::applyWheelFriction(bool driftFriction) {
  const DriftFrictionPreset& preset = settings.driftFriction;
  for (WheelCollider* w : m_wheels) {
    if (!w->hasDefaultSetup()) w->recordDefaultSetup();
    const WheelFrictionSetup& own = w->defaultSetup();
    // Starting from the recorded set-up, not the current one, keeps repeated calls from piling up
    // and lets a call with false restore the wheel. Under drift the curves come from the preset,
    // but each keeps the wheel's own stiffness.
    WheelFrictionSetup setup = own;
    if (driftFriction) {
      setup.forwardFriction = preset.forwardFriction;
      setup.forwardFriction.stiffness = own.forwardFriction.stiffness;
      setup.sidewaysFriction = preset.sidewaysFriction;
      setup.sidewaysFriction.stiffness = own.sidewaysFriction.stiffness;
      setup.forceAppPointDistance =
          std::clamp(own.forceAppPointDistance, preset.minForceAppPointDistance,
                     preset.maxForceAppPointDistance);
    }
    w->applySetup(setup);
  }
  m_driftFriction = driftFriction;
}

void VehicleController::rebuildWheels() {
  m_wheels = gameObject().getComponentsInChildren<WheelCollider>();
  m_front.assign(m_wheels.size(), false);
  m_left.assign(m_wheels.size(), false);
  // The first index is 0 for front and 1 for rear, the second 0 for left and 1 for right; -1 marks
  // a place with no wheel, and without a body they all stay -1.
  for (auto& axle : m_axle) axle[0] = axle[1] = -1;
  const Rigidbody* body = m_body.get();
  if (!body) return;
  const Vec3 com = body->centerOfMass();
  const Quat inverse = glm::inverse(body->transform().rotation());
  for (std::size_t i = 0; i < m_wheels.size(); ++i) {
    const Vec3 local =
        inverse * (m_wheels[i]->transform().position() - body->transform().position());
    // A wheel exactly level with the centre of mass counts as rear, or as right. If several wheels
    // share a corner, the first one found holds its slot.
    m_front[i] = local.z > com.z;
    m_left[i] = local.x < com.x;
    int& slot = m_axle[m_front[i] ? 0 : 1][m_left[i] ? 0 : 1];
    if (slot < 0) slot = static_cast<int>(i);
  }
  computeSprungMasses();
}

void VehicleController::computeSprungMasses() {
  // Each wheel carries the share of the weight that balances the body about its centre of mass:
  // the least-squares loads m_i = a + b x_i + c z_i with sum m_i = M, sum m_i x_i = 0 and
  // sum m_i z_i = 0 (x, z relative to the centre of mass).
  const Rigidbody* body = m_body.get();
  const std::size_t n = m_wheels.size();
  if (!body || n == 0) return;
  const Vec3 com = body->centerOfMass();
  const Quat inverse = glm::inverse(body->transform().rotation());
  std::vector<Vec2> p(n);
  double sx = 0, sz = 0, sxx = 0, sxz = 0, szz = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 local =
        inverse * (m_wheels[i]->transform().position() - body->transform().position()) - com;
    p[i] = {local.x, local.z};
    sx += local.x, sz += local.z;
    sxx += double(local.x) * local.x, sxz += double(local.x) * local.z,
        szz += double(local.z) * local.z;
  }
  const double mass = body->mass();
  // Four wheels 0.8 to either side, at z = 1.2 and z = -1.8, under 1500 kg solve to a = 390, b =
  // 0, c = 50: 450 on each front wheel and 300 on each rear one.
  const glm::dmat3 a(double(n), sx, sz, sx, sxx, sxz, sz, sxz, szz);  // symmetric
  const double det = glm::determinant(a);
  // The even split remains when the matrix can't be inverted, as with fewer than three wheels or
  // wheels all in one line.
  glm::dvec3 coef(mass / double(n), 0.0, 0.0);
  if (std::fabs(det) > 1e-9) coef = glm::inverse(a) * glm::dvec3(mass, 0.0, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    const double share = coef.x + coef.y * p[i].x + coef.z * p[i].y;
    // The floor, 5% of an even share (18.75 kg for four wheels and 1500 kg), keeps a wheel from
    // getting a zero or negative mass, though the sum can then exceed the car's mass.
    m_wheels[i]->sprungMass = static_cast<float>(std::max(share, 0.05 * mass / double(n)));
  }
}

// Run only when the mode changes: entering twice would record the kinematic state set here as the
// one to restore. The caller has already checked that the body exists.
void VehicleController::enterMenuMode(bool on) {
  Rigidbody* body = m_body.get();
  if (on) {
    m_wasKinematic = body->isKinematic();
    body->setVelocity(Vec3(0.0f));
    body->setAngularVelocity(Vec3(0.0f));
    body->setKinematic(true);
  } else {
    body->setKinematic(m_wasKinematic);
  }
  for (WheelCollider* w : m_wheels) {
    w->frictionEnabled = !on;
    w->motorTorque = 0.0f;
    w->brakeTorque = 0.0f;
  }
  m_menuApplied = on;
}

void VehicleController::fixedUpdate() {
  const float dt = engine().time().fixedDelta();
  // The driver writes every step, even while the car stands, so its ramps keep time.
  if (DriveInputWriter* writer = driver.get()) writer->writeDriveInput(*this, input, dt);
  Rigidbody* body = m_body.get();
  if (!body) return;
  if (menuMode != m_menuApplied) enterMenuMode(menuMode);
  if (menuMode) return;
  if (repairNow) {
    repairNow = false;
    repair();
  }

  if (canControl) {
    if (input.gearUp) gearUp();
    if (input.gearDown) gearDown();
  }
  // Cleared even when control is off, so an ignored request can't shift the car later.
  input.gearUp = input.gearDown = false;

  // Fired before the pedals are read, so a handler's change to input.gas counts in this step,
  // while a gear request it sets waits for the next.
  onFixedStep.emit(*this);
  const float gas = canControl ? clamp01(input.gas) : 0.0f;
  const float brake = canControl ? clamp01(input.brake) : 0.0f;
  const float handbrake = canControl ? clamp01(input.handbrake) : 0.0f;
  const float steer = canControl ? std::clamp(input.steer, -1.0f, 1.0f) : 0.0f;
  const float boost = canControl ? input.boost : 1.0f;
  for (WheelCollider* w : m_wheels) w->groundMaterials = groundMaterials;

  const Motion motion = measure();
  updateDrift(motion);
  updateGears(motion, gas, brake);

  // In reverse with the automatic, the pedals swap: the brake pedal backs up, gas brakes.
  const bool swapped = direction() < 0 && settings.automaticGear;
  float throttle = m_engineRunning ? (swapped ? brake : gas) : 0.0f;
  const float footbrake = swapped ? gas : brake;

  // Takes the gas pedal itself, not the swapped throttle, so backing up on the brake pedal alone
  // leaves the turbo's gas term at 0. Losing control or stopping the engine ends a burning nitro
  // in this step.
  const VehicleBoost::Step boostStep = m_boost.update(
      dt, settings, gas, boost, m_rpm / settings.maxEngineRPM, m_engineRunning && canControl, nos);
  if (boostStep.boostStarted) onBoostStarted.emit();
  if (boostStep.boostEnded) onBoostEnded.emit();
  if (boostStep.blowOff != VehicleBoost::BlowOff::None) onBlowOff.emit(boostStep.blowOff);

  const float driven = drivenWheelSpeed();
  updateEngine(dt, throttle, driven);
  brakeWheels(motion, footbrake, handbrake, throttle);
  driveWheels(motion, throttle, driven, boost);
  steerWheels(motion, steer, throttle);
  assistBody(motion, dt, handbrake, steer, throttle);

  // Pitch follows revs and volume follows throttle: at 4000 rpm between limits of 1000 and 7000,
  // revs is 0.5 and the pitch is midway.
  const float revs =
      clamp01((m_rpm - settings.minEngineRPM) / (settings.maxEngineRPM - settings.minEngineRPM));
  m_soundPitch = settings.minEngineSoundPitch +
                 (settings.maxEngineSoundPitch - settings.minEngineSoundPitch) * revs;
  m_soundVolume =
      m_engineRunning
          ? settings.minEngineSoundVolume +
                (settings.maxEngineSoundVolume - settings.minEngineSoundVolume) * throttle
          : 0.0f;
}

void VehicleController::onCollisionEnter(const CollisionEvent& event) {
  // The closing speed: the relative velocity (this car minus the other, before the impact)
  // against the normal that points from the other towards the car.
  const float closing = -glm::dot(event.relativeVelocity, event.normal);
  // Returning here or at the cooldown test leaves m_lastImpact alone, so light or repeated hits
  // don't extend the cooldown.
  if (closing < settings.minImpactSpeed) return;
  const double now = engine().time().time();
  if (now - m_lastImpact < settings.impactCooldown) return;
  m_lastImpact = now;
  // With a threshold of 3, a closing speed of 8 and 10 damage per unit, 50 is lost. onImpact comes
  // after, so its handlers see the reduced durability.
  durability = std::max(
      durability - (closing - settings.minImpactSpeed) * settings.damagePerImpactSpeed, 0.0f);
  onImpact.emit(VehicleImpact{closing, event.impulse, event.point, event.normal, event.other});
}

}  // namespace cs
