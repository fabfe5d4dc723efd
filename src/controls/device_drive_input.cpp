#include "controls/device_drive_input.h"

#include <algorithm>
#include <cmath>

namespace cs {

namespace {

/// A value a key or a d-pad gives: nothing, or all the way.
bool digital(float v) {
  return v == 0.0f || std::fabs(v) == 1.0f;
}

float towards(float from, float to, float maxStep) {
  return from + std::clamp(to - from, -maxStep, maxStep);
}

}  // namespace

void DeviceDriveInput::reset() {
  m_gas = m_steer = 0.0f;
  m_sinceSteer = 1e9f;
}

DeviceDriveInput::Output DeviceDriveInput::step(float dt, float gasAction, float brakeAction,
                                                float steerAction, float speedKmh,
                                                float slideAngle) {
  Output out;
  gasAction = std::clamp(gasAction, 0.0f, 1.0f);
  brakeAction = std::clamp(brakeAction, 0.0f, 1.0f);
  steerAction = std::clamp(steerAction, -1.0f, 1.0f);

  if (digital(gasAction)) {
    const float seconds = gasAction > m_gas ? kGasRampSeconds : kGasReleaseSeconds;
    m_gas = towards(m_gas, gasAction, dt / seconds);
  } else {
    m_gas = gasAction;
  }

  m_sinceSteer = steerAction != 0.0f ? 0.0f : m_sinceSteer + dt;
  const bool assisting = counterSteerAssist && m_sinceSteer < kAssistSeconds;
  if (digital(steerAction)) {
    const float lock =
        1.0f + (kLockAtSpeed - 1.0f) * std::clamp(speedKmh / kNarrowSpeed, 0.0f, 1.0f);
    float target = steerAction * lock;
    // Released in a slide: the wheels go towards the way the car travels, as far as the slide.
    if (steerAction == 0.0f && assisting)
      target = std::clamp(slideAngle / kAssistFullSlide, -1.0f, 1.0f);
    // A counter-steer (the target against the wheels) turns at the faster return rate.
    const bool returning = std::fabs(target) < std::fabs(m_steer) || target * m_steer < 0.0f;
    m_steer = towards(m_steer, target, dt / (returning ? kSteerReturnSeconds : kSteerRampSeconds));
  } else {
    m_steer = steerAction;
  }

  out.gas = m_gas;
  out.brake = brakeAction;
  out.steer = m_steer;
  out.active = gasAction > 0.0f || brakeAction > 0.0f || steerAction != 0.0f || m_gas > 0.0f ||
               (std::fabs(m_steer) > 1e-3f && m_sinceSteer < kAssistSeconds);
  return out;
}

}  // namespace cs
