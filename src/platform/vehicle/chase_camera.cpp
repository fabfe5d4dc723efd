/*
 * Each late update works out a camera pose and field of view from the target car's interpolated
 * pose, either on a mount object or trailing behind the car. The third-person yaw and height, and
 * the field of view, carry over between frames and are eased towards their wanted values. Changing
 * the view sets m_snap, which makes the next update take those values at once. Shake is added
 * last, so it never enters the smoothed state.
 */
#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace cs {

namespace {

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

/// Shortest way from one angle to another, radians in (-pi, pi].
float angleDelta(float from, float to) {
  // fmod keeps the sign of its first argument, so d lies within one turn either way and a single
  // correction is enough. From 3.0 to -3.0 gives -6.0, then about 0.28: a short step across the
  // seam.
  float d = std::fmod(to - from, 2.0f * kPi);
  if (d > kPi) d -= 2.0f * kPi;
  if (d <= -kPi) d += 2.0f * kPi;
  return d;
}

/// A smooth wobble in -1..1: two sines of unrelated frequencies, so the pattern never visibly
/// repeats, and the same every run (it draws no random numbers the game could miss).
float wobble(double t, float frequency, float phase) {
  const double w = 2.0 * kPi * frequency;
  // The weights add up to 1, which bounds the result to -1..1.
  return static_cast<float>(0.6 * std::sin(w * t + phase) +
                            0.4 * std::sin(w * 0.37 * t + 2.1 * phase));
}

}  // namespace

void ChaseCamera::start() {
  findMounts();
  m_camera = gameObject().getComponentInChildren<Camera>();
  m_fov = minFOV;
}

void ChaseCamera::findMounts() {
  GameObject* car = target.get();
  if (!car) return;
  if (!hoodMount) hoodMount = car->findDeep(kHoodMountName);
  if (!cockpitMount) cockpitMount = car->findDeep(kCockpitMountName);
}

GameObject* ChaseCamera::mountFor(View view) const {
  switch (view) {
    case View::Hood:
      return hoodMount.get();
    case View::Cockpit:
      return cockpitMount.get();
    case View::Mount:
      return m_mount.get();
    default:
      return nullptr;
  }
}

void ChaseCamera::setView(View view) {
  findMounts();
  m_view = view != View::ThirdPerson && !mountFor(view) ? View::ThirdPerson : view;
  // The snap also refreshes m_yaw and m_height, which stand still during first-person views.
  m_snap = true;
}

void ChaseCamera::useMount(GameObject& mount, const Vec3& offset) {
  m_mount = &mount;
  mountOffset = offset;
  setView(View::Mount);
}

void ChaseCamera::switchView() {
  findMounts();
  // From View::Mount neither test matches, so the cycle restarts at third person.
  if (m_view == View::ThirdPerson && hoodMount)
    setView(View::Hood);
  else if ((m_view == View::ThirdPerson || m_view == View::Hood) && cockpitMount)
    setView(View::Cockpit);
  else
    setView(View::ThirdPerson);
}

// A new call replaces a running one-off shake; zero or negative seconds leave no one-off at all.
void ChaseCamera::shake(const Vec3& strength, float seconds) {
  m_oneOff = strength;
  m_oneOffDuration = std::max(seconds, 0.0f);
  m_oneOffTime = 0.0f;
}

void ChaseCamera::stopShake() {
  shakeStrength = Vec3(0.0f);
  m_oneOff = Vec3(0.0f);
  m_oneOffDuration = 0.0f;
}

Vec3 ChaseCamera::shakeOffset(float dt) {
  Vec3 amplitude = shakeStrength;
  if (m_oneOffDuration > 0.0f) {
    m_oneOffTime += dt;
    // The fade is linear: 0.1 s into a 0.5 s shake, left is 0.8.
    const float left = 1.0f - m_oneOffTime / m_oneOffDuration;
    if (left <= 0.0f)
      m_oneOffDuration = 0.0f;
    else
      amplitude += m_oneOff * left;
  }
  if (amplitude == Vec3(0.0f)) return Vec3(0.0f);
  const double t = engine().time().time();
  return {amplitude.x * wobble(t, shakeFrequency, 0.0f),
          amplitude.y * wobble(t, shakeFrequency * 1.13f, 1.7f),
          amplitude.z * wobble(t, shakeFrequency * 0.87f, 3.1f)};
}

void ChaseCamera::lateUpdate() {
  GameObject* car = target.get();
  if (!car) return;
  const float dt = engine().time().delta();
  const Rigidbody* body = car->getComponent<Rigidbody>();
  // The pose the car is drawn at this frame.
  const Vec3 carPosition = body ? body->interpolatedPosition() : car->transform().position();
  const Quat carRotation = body ? body->interpolatedRotation() : car->transform().rotation();
  const float speedKmh = body ? glm::length(body->velocity()) * 3.6f : 0.0f;

  Vec3 position;
  Quat rotation;
  float wantedFov;
  // mountFor gives null for third person and for a view whose mount reference is empty, so both
  // use the trailing pose.
  if (GameObject* mount = mountFor(m_view)) {
    // The mount's place on the car, carried over to the car's drawn pose.
    const Quat inverse = glm::inverse(car->transform().rotation());
    const Vec3 local = inverse * (mount->transform().position() - car->transform().position());
    const Quat localRotation = inverse * mount->transform().rotation();
    rotation = carRotation * localRotation;
    position = carPosition + carRotation * local + rotation * mountOffset;
    wantedFov = firstPersonFOV;
  } else {
    const Vec3 forward = carRotation * Vec3(0.0f, 0.0f, 1.0f);
    const float wantedYaw = std::atan2(forward.x, forward.z);
    const float wantedHeight = carPosition.y + height;
    if (m_snap) {
      m_yaw = wantedYaw;
      m_height = wantedHeight;
    } else {
      // Clamping the step to 1 stops a long frame from overshooting. With rotationDamping 3 and dt
      // 0.02, 6% of the gap closes. m_yaw may gather whole turns, which angleDelta removes.
      m_yaw += angleDelta(m_yaw, wantedYaw) * clamp01(rotationDamping * dt);
      m_height += (wantedHeight - m_height) * clamp01(heightDamping * dt);
    }
    const Vec3 behind(std::sin(m_yaw), 0.0f, std::cos(m_yaw));
    position = carPosition - behind * distance;
    position.y = m_height;
    const Vec3 look = carPosition + Vec3(0.0f, lookAtHeight, 0.0f) - position;
    // A zero-length look vector can't be normalized, so the car's rotation is used instead.
    rotation = glm::length(look) > 1e-4f ? glm::quatLookAtLH(glm::normalize(look), Vec3(0, 1, 0))
                                         : carRotation;
    // With the defaults, 80 km/h gives 55 + 15 * 0.5 = 62.5 degrees.
    wantedFov = minFOV + (maxFOV - minFOV) * clamp01(speedKmh / maxFOVSpeed);
  }
  m_fov = m_snap ? wantedFov : m_fov + (wantedFov - m_fov) * clamp01(fovDamping * dt);
  m_snap = false;

  position += rotation * shakeOffset(dt);
  transform().setPositionAndRotation(position, rotation);
  // Looked up again here for a camera added after start.
  if (!m_camera) m_camera = gameObject().getComponentInChildren<Camera>();
  if (Camera* camera = m_camera.get()) camera->fieldOfView = std::clamp(m_fov, 1.0f, 179.0f);
}

}  // namespace cs
