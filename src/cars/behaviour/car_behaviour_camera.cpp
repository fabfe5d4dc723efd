// The chase camera's rules: height and swing rates, and the shake of a drift.
#include <algorithm>
#include <cmath>

#include "cars/behaviour/car_behaviour.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/the_manager.h"

namespace cs {

namespace {
constexpr float kGroundedHeightRate = 15.0f;
constexpr float kAirborneHeightRate = 8.0f;
constexpr float kMaxRotationDamping = 5.0f;
constexpr float kFullDampingSpeed = 40.0f;  // km/h
constexpr Vec3 kShake{0.05f, 0.04f, 0.0f};

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void CarBehaviour::cameraStep(const VehicleController& car) {
  const float speed = car.speed();
  m_camera.heightRate = m_grounded ? kGroundedHeightRate : kAirborneHeightRate;
  m_camera.rotationDamping = kMaxRotationDamping * clamp01(std::fabs(speed) / kFullDampingSpeed);

  if (TheManager::driftMode) {
    // The rear-left tyre's slip tells how hard the car is sliding.
    float sideways = 0.0f, forward = 0.0f;
    for (const CarWheelState& state : m_wheels) {
      const WheelCollider* wheel = state.wheel.get();
      if (!wheel || !state.rear || !state.left) continue;
      sideways = wheel->groundHit().sidewaysSlip;
      forward = wheel->groundHit().forwardSlip;
      break;
    }
    const float slide = (sideways + 1.0f) * (forward + 1.0f) - 1.0f;
    const float speedShare =
        clamp01(speed / 10.0f) * (speed > 0.0f ? clamp01(60.0f / speed) : 0.0f);
    m_camera.shake = true;
    m_camera.shakeStrength = kShake * speedShare * slide * (car.input.gas + car.input.handbrake);
  } else if (offroadValue == 0.0f) {
    m_camera.shake = false;
    m_camera.shakeStrength = Vec3(0.0f);
  }
}

void CarBehaviour::applyCameraRules() {
  ChaseCamera* camera = chaseCamera.get();
  if (!camera) return;
  camera->heightDamping = m_camera.heightRate;
  camera->rotationDamping = m_camera.rotationDamping;
  // The range is only written when the nitro moves it, so other widenings (a speed-boost zone)
  // are not undone every frame.
  if (m_fovChanged) {
    camera->minFOV = m_camera.minFov;
    camera->maxFOV = m_camera.maxFov;
    m_fovChanged = false;
  }
  if (m_camera.shake) {
    camera->shakeStrength = m_camera.shakeStrength;
    m_shakeApplied = true;
  } else if (m_shakeApplied) {
    camera->shakeStrength = Vec3(0.0f);
    m_shakeApplied = false;
  }
}

}  // namespace cs
