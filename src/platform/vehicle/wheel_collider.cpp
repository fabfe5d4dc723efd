#include "platform/vehicle/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace cs {

namespace {

// The wheel's spin is stiff against the road (a light wheel, a steep friction curve), so it is
// integrated in a few substeps, each implicit in the tyre force.
constexpr int kSpinSubsteps = 4;
constexpr float kSpinSubstepScale = 1.0f / static_cast<float>(kSpinSubsteps);
// m/s: slips are measured against at least this speed, so that a creeping car's slips stay finite.
constexpr float kSlipSpeedFloor = 1.0f;
// m/s of ground speed below which a tyre blends from sliding into holding the car in place.
constexpr float kHoldSpeed = 1.5f;
// The sticking tyre's spring (1/s², per kilogram held) and damping (1/s): about 1.5 Hz,
// critically damped, and slow enough against the step that four wheels holding one body do not
// overshoot each other into a buzz.
constexpr float kHoldStiffness = 90.0f;
constexpr float kHoldDamping = 19.0f;
// Landings can spike the suspension force; the tyre's grip counts at most this many static loads.
constexpr float kMaxLoadFactor = 3.0f;
// Beyond its travel the suspension meets a bump stop this many times stiffer than the spring.
constexpr float kBumpStopFactor = 10.0f;
// Combined slip (1 = at the curves' peak) where skidding starts and where it is full.
constexpr float kSkidStart = 1.0f;
constexpr float kSkidFull = 2.5f;
// m/s of sliding speed under which even a sliding tyre leaves no mark.
constexpr float kSkidSpeed = 2.0f;
constexpr float kMinSpinInertia = 0.05f;  // kg·m²

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void WheelCollider::start() {
  if (!m_defaultsRecorded) recordDefaultSetup();
  findBody();
}

void WheelCollider::onEnable() {
  m_world = PhysicsWorld::of(engine());
  if (m_world) m_world->addStepListener(*this);
  findBody();
}

void WheelCollider::onDisable() {
  // Asked afresh: a world destroyed before the car is no longer the engine's service.
  if (PhysicsWorld* world = PhysicsWorld::of(engine()); world && world == m_world)
    world->removeStepListener(*this);
  m_world = nullptr;
  m_grounded = false;
}

void WheelCollider::findBody() {
  m_body = gameObject().getComponentInParent<Rigidbody>();
  const Rigidbody* body = m_body.get();
  m_wheelsOnBody =
      body ? static_cast<int>(body->gameObject().getComponentsInChildren<WheelCollider>().size())
           : 1;
}

void WheelCollider::recordDefaultSetup() {
  m_defaultSetup = currentSetup();
  m_defaultsRecorded = true;
}

void WheelCollider::applySetup(const WheelFrictionSetup& setup) {
  forwardFriction = setup.forwardFriction;
  sidewaysFriction = setup.sidewaysFriction;
  forceAppPointDistance = setup.forceAppPointDistance;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!m_grounded) return false;
  hit = m_hit;
  return true;
}

float WheelCollider::rpm() const {
  return m_omega * 60.0f / (2.0f * kPi);
}

float WheelCollider::compression() const {
  return suspensionDistance > 0.0f ? clamp01(1.0f - m_travel / suspensionDistance) : 0.0f;
}

float WheelCollider::staticLoadMass() const {
  if (sprungMass > 0.0f) return sprungMass;
  const Rigidbody* body = m_body.get();
  return body ? body->mass() / static_cast<float>(std::max(m_wheelsOnBody, 1)) : 0.0f;
}

void WheelCollider::integrateFree(float dt) {
  const float inertia = std::max(0.5f * mass * radius * radius, kMinSpinInertia);
  m_omega += dt * motorTorque / inertia;
  const float stop = dt * brakeTorque / inertia;
  m_omega = std::fabs(m_omega) <= stop ? 0.0f : m_omega - std::copysign(stop, m_omega);
  m_omega /= 1.0f + dt * wheelDampingRate / inertia;
}

void WheelCollider::prePhysicsStep(float dt) {
  Rigidbody* body = m_body.get();
  if (!body || !body->isActiveAndEnabled() || !m_world || !isActiveAndEnabled()) return;
  const Quat bodyRotation = body->rotation();
  const Vec3 up = bodyRotation * Vec3(0.0f, 1.0f, 0.0f);
  const Vec3 mount = transform().position();

  const QueryFilter filter{layerMask, false, body};
  RaycastHit ray;
  float travel = 0.0f;
  bool found = false;
  if (useSphereCast && m_world->sphereCast(mount, radius, -up, suspensionDistance, ray, filter)) {
    travel = ray.distance;
    found = true;
  } else if (m_world->raycast(mount, -up, suspensionDistance + radius, ray, filter)) {
    // Also the sphere cast's fallback: a sphere already touching the ground is not reported.
    travel = ray.distance - radius;
    found = true;
  }
  if (!found) {
    m_grounded = false;
    m_anchored = false;
    m_travel = suspensionDistance;
    m_hit = WheelHit{};
    m_skid = 0.0f;
    integrateFree(dt);
    return;
  }

  const float compression = suspensionDistance - travel;  // m, beyond the travel when bottomed out
  m_travel = std::clamp(travel, 0.0f, suspensionDistance);
  Rigidbody* ground = ray.rigidbody != body ? ray.rigidbody : nullptr;
  Vec3 velocity = body->pointVelocity(ray.point);
  if (ground) velocity -= ground->pointVelocity(ray.point);
  const float compressionSpeed = -glm::dot(velocity, up);

  const float heldMass = staticLoadMass();
  const float gravity = body->useGravity() ? glm::length(m_world->gravity()) : 0.0f;
  // The static load is carried at the target position; the spring only adds what the travel
  // away from it asks for, so the car rests there whatever its mass.
  const float restCompression = suspensionDistance * (1.0f - targetPosition);
  float force =
      heldMass * gravity + spring * (compression - restCompression) + damper * compressionSpeed;
  if (compression > suspensionDistance) {
    force += kBumpStopFactor * spring * (compression - suspensionDistance);
    if (compressionSpeed > 0.0f) force += heldMass * compressionSpeed / dt;
  }
  force = std::max(force, 0.0f);
  body->addForceAtPosition(up * force, ray.point);
  if (ground) ground->addForceAtPosition(-up * force, ray.point);

  m_grounded = true;
  m_hit.point = ray.point;
  m_hit.normal = ray.normal;
  m_hit.collider = ray.collider;
  m_hit.rigidbody = ray.rigidbody;
  m_hit.material = ray.material;
  m_hit.textureMix = ray.textureMix;
  m_hit.force = force;
  m_ground = groundMaterials ? groundMaterials->lookup(ray.material, ray.textureMix)
                             : GroundMaterialTable{}.lookup(ray.material, ray.textureMix);
  m_forcePoint =
      mount - up * (suspensionDistance * targetPosition + radius - forceAppPointDistance);
  if (onFrictionStep) onFrictionStep(*this);

  if (!frictionEnabled) {
    m_hit.forwardSlip = m_hit.sidewaysSlip = 0.0f;
    m_skid = 0.0f;
    integrateFree(dt);
    return;
  }
  const float loadCap = gravity > 0.0f ? kMaxLoadFactor * heldMass * gravity : force;
  applyTyreForces(dt, velocity, std::min(force, loadCap), heldMass);
}

void WheelCollider::applyTyreForces(float dt, const Vec3& velocity, float load, float heldMass) {
  Rigidbody& body = *m_body.get();
  const Vec3 n = m_hit.normal;
  const Quat steer = glm::angleAxis(steerAngle * kDegToRad, Vec3(0.0f, 1.0f, 0.0f));
  const Vec3 heading = body.rotation() * (steer * Vec3(0.0f, 0.0f, 1.0f));
  Vec3 forward = heading - n * glm::dot(heading, n);
  const float forwardLength = glm::length(forward);
  // A wheel standing on a wall (the car on its side) has no rolling direction left.
  forward = forwardLength > 1e-4f ? forward / forwardLength
                                  : glm::normalize(glm::cross(n, body.rotation() * Vec3(1, 0, 0)));
  const Vec3 side = glm::cross(n, forward);

  const float vForward = glm::dot(velocity, forward);
  const float vSide = glm::dot(velocity, side);
  const float inertia = std::max(0.5f * mass * radius * radius, kMinSpinInertia);
  const float gripF = forwardFriction.stiffness * m_ground.forwardGrip * forwardGrip * load;
  const float gripS = sidewaysFriction.stiffness * m_ground.sidewaysGrip * sidewaysGrip * load;
  const float peakSlipF = std::max(forwardFriction.extremumSlip, 1e-3f);
  const float peakSlipS = std::max(sidewaysFriction.extremumSlip, 1e-3f);
  const float slipS = vSide / std::max(std::fabs(vForward), kSlipSpeedFloor);
  const float rolling = m_ground.rollingResistance * load;

  // Spin the wheel against the road. Forward and sideways slips are combined in normalised
  // form (1 = the curve's peak): the tyre's total grip follows the curves at the combined slip
  // and is shared in proportion, which is the friction ellipse: a spinning or locked wheel has
  // little side grip left, which is what lets the rear step out under power or handbrake.
  const float h = dt * kSpinSubstepScale;
  float vGround = vForward;  // the contact's speed as this wheel's share of the car reacts
  float sumF = 0.0f, sumS = 0.0f, slipF = 0.0f;
  for (int k = 0; k < kSpinSubsteps; ++k) {
    const float surface = m_omega * radius;
    const float scale = std::max({std::fabs(surface), std::fabs(vGround), kSlipSpeedFloor});
    slipF = (surface - vGround) / scale;
    const float nf = slipF / peakSlipF, ns = slipS / peakSlipS;
    const float combined = std::sqrt(nf * nf + ns * ns);
    float fF = 0.0f, fS = 0.0f, stiffnessF = 0.0f;
    if (combined > 1e-6f) {
      const float atF = combined * peakSlipF;
      fF = gripF * forwardFriction.shape(atF) * nf / combined;
      fS = -gripS * sidewaysFriction.shape(combined * peakSlipS) * ns / combined;
      // The larger of the local and the secant slope: never less damping than the curve needs.
      stiffnessF = gripF * std::max(forwardFriction.slope(atF), forwardFriction.shape(atF) / atF);
    }
    const float torque = motorTorque - fF * radius;
    // Rolling resistance is a torque against the spin, taken in the same damped update as the
    // drive: on its own (explicitly, like the brake) it would undo the small spin-up a motor
    // gets through the tyre's damping each substep, and a driven wheel could never pull away.
    // At a standstill it only holds back as much torque as it is.
    const float before = m_omega;
    const float net = before != 0.0f
                          ? torque - std::copysign(rolling, before)
                          : std::copysign(std::max(std::fabs(torque) - rolling, 0.0f), torque);
    m_omega += h * net / (inertia + h * radius * stiffnessF * radius / scale);
    if (before != 0.0f && m_omega * before < 0.0f && torque * before >= 0.0f) m_omega = 0.0f;
    // Brakes stop the wheel but never turn it back.
    const float stop = h * brakeTorque / inertia;
    m_omega = std::fabs(m_omega) <= stop ? 0.0f : m_omega - std::copysign(stop, m_omega);
    m_omega /= 1.0f + h * wheelDampingRate / inertia;
    if (heldMass > 0.0f) vGround += fF / heldMass * h;
    sumF += fF;
    sumS += fS;
  }
  float fForward = sumF * kSpinSubstepScale;
  float fSide = sumS * kSpinSubstepScale;

  // Never push sideways harder than it takes to stop the slide within the step: past that the
  // tyre would flip the slide's sign every step.
  const Vec3 g = body.useGravity() ? m_world->gravity() : Vec3(0.0f);
  if (heldMass > 0.0f) {
    const float limit = heldMass * (std::fabs(vSide) / dt + std::fabs(glm::dot(g, side)));
    fSide = std::clamp(fSide, -limit, limit);
  }

  // Near standstill the tyre sticks instead of sliding: a stiff, damped spring ties the contact
  // to the spot where it stopped (sideways always, forwards too while the brake holds the
  // wheel), on top of what gravity pulls along the slope, within the tyre's grip. So a parked
  // car neither buzzes on its springs nor creeps down a hill, even with only two wheels braked.
  const float hold = clamp01(1.0f - std::sqrt(vForward * vForward + vSide * vSide) / kHoldSpeed);
  if (hold > 0.0f && heldMass > 0.0f && !m_hit.rigidbody) {
    const Vec3 contact = m_hit.point;
    if (!m_anchored) m_anchor = contact;
    m_anchored = true;
    const bool braked = brakeTorque > 0.0f && m_omega == 0.0f;
    Vec3 offset = contact - m_anchor;
    if (!braked) {
      // A rolling wheel is held sideways only: the anchor travels along with it.
      m_anchor += forward * glm::dot(offset, forward);
      offset = contact - m_anchor;
    }
    const float maxS = gripS * sidewaysFriction.extremumValue;
    const float stickS = -heldMass * (kHoldStiffness * glm::dot(offset, side) +
                                      kHoldDamping * vSide + glm::dot(g, side));
    float maxF = 0.0f, stickF = 0.0f;
    if (braked) {
      maxF = std::min(gripF * forwardFriction.extremumValue, brakeTorque / radius);
      stickF = -heldMass * (kHoldStiffness * glm::dot(offset, forward) + kHoldDamping * vForward +
                            glm::dot(g, forward));
    }
    // Pulled harder than the tyre holds, it lets go and sticks again where it now is.
    if (std::fabs(stickS) > maxS || (braked && std::fabs(stickF) > maxF)) m_anchor = contact;
    fSide += (std::clamp(stickS, -maxS, maxS) - fSide) * hold;
    if (braked) fForward += (std::clamp(stickF, -maxF, maxF) - fForward) * hold;
  } else {
    m_anchored = false;
  }

  const Vec3 tyreForce = forward * fForward + side * fSide;
  body.addForceAtPosition(tyreForce, m_forcePoint);
  if (Rigidbody* ground = m_hit.rigidbody; ground && ground != &body)
    ground->addForceAtPosition(-tyreForce, m_hit.point);

  m_hit.forwardDir = forward;
  m_hit.sidewaysDir = side;
  m_hit.forwardSlip = slipF;
  m_hit.sidewaysSlip = slipS;
  const float nf = slipF / peakSlipF, ns = slipS / peakSlipS;
  const float combined = std::sqrt(nf * nf + ns * ns);
  const float sliding = std::max(std::fabs(vSide) + std::fabs(vForward) * std::fabs(slipF),
                                 std::fabs(m_omega * radius - vForward));
  m_skid =
      clamp01((combined - kSkidStart) / (kSkidFull - kSkidStart)) * clamp01(sliding / kSkidSpeed);
}

void WheelCollider::worldPose(Vec3& position, Quat& rotation) const {
  const Rigidbody* body = m_body.get();
  const Quat bodyRotation = body ? body->transform().rotation() : transform().rotation();
  const Vec3 mount = transform().position();
  position = mount - bodyRotation * Vec3(0.0f, m_travel, 0.0f);
  // Camber tilts the top outwards: away from the body's centre line on either side.
  float side = 1.0f;
  if (body)
    side = (glm::inverse(bodyRotation) * (mount - body->transform().position())).x >= 0.0f ? 1.0f
                                                                                           : -1.0f;
  rotation = bodyRotation * glm::angleAxis(steerAngle * kDegToRad, Vec3(0, 1, 0)) *
             glm::angleAxis(-side * camber * kDegToRad, Vec3(0, 0, 1)) *
             glm::angleAxis(m_spinAngle, Vec3(1, 0, 0));
}

void WheelCollider::lateUpdate() {
  m_spinAngle = std::fmod(m_spinAngle + m_omega * engine().time().delta(), 2.0f * kPi);
  if (GameObject* m = model.get()) {
    Vec3 p;
    Quat q;
    worldPose(p, q);
    m->transform().setPositionAndRotation(p, q);
  }
}

}  // namespace cs
