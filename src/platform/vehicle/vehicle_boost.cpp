#include "platform/vehicle/vehicle_boost.h"

#include <algorithm>
#include <cmath>

namespace cs {

namespace {
constexpr float kMaxTurboBoost = 30.0f;
constexpr float kTurboResponse = 10.0f;  // 1/s: the pressure's pull towards its target
}  // namespace

VehicleBoost::Step VehicleBoost::update(float dt, const VehicleSettings& s, float gas,
                                        float boostInput, float rpmShare, bool canBoost,
                                        float& nos) {
  Step step;
  m_sinceBlowOff += dt;

  if (s.useTurbo) {
    // The spool builds with a wide-open throttle or high revs; both terms are steep (tenth
    // powers) so the turbo only wakes near the top.
    const float target =
        std::clamp(std::pow(gas, 10.0f) * kMaxTurboBoost +
                       std::pow(std::clamp(rpmShare, 0.0f, 1.0f), 10.0f) * kMaxTurboBoost,
                   0.0f, kMaxTurboBoost);
    const float previous = m_turbo;
    m_turbo += (target - m_turbo) * std::min(1.0f, kTurboResponse * dt);
    if (m_turbo >= s.blowOffMinBoost && m_turbo > previous) m_turboArmed = true;
    // A pressure that was up at the mark and starts to fall: one step can take it well below.
    if (m_turboArmed && previous >= s.blowOffMinBoost && m_turbo < previous &&
        m_sinceBlowOff > s.blowOffInterval) {
      step.blowOff = BlowOff::Turbo;
      m_turboArmed = false;
      m_sinceBlowOff = 0.0f;
    }
  } else {
    m_turbo = 0.0f;
  }

  const bool wasBoosting = m_boosting;
  m_boosting = s.useNitro && canBoost && boostInput > s.nitroMinBoostInput &&
               gas >= s.nitroMinGas && nos > s.nitroMinAmount;
  if (m_boosting) {
    nos = std::max(nos - s.nosConsumption * dt, 0.0f);
  } else if (s.useNitro && boostInput < s.nitroRegenMaxBoostInput && nos < s.maxNos) {
    nos = std::min(nos + s.nosRegeneration * dt, s.maxNos);
  }
  step.boostStarted = m_boosting && !wasBoosting;
  step.boostEnded = wasBoosting && !m_boosting;
  if (step.boostEnded && m_sinceBlowOff >= s.blowOffInterval && step.blowOff == BlowOff::None) {
    step.blowOff = BlowOff::Nitro;
    m_sinceBlowOff = 0.0f;
  }
  return step;
}

float VehicleBoost::torqueFactor(const VehicleSettings& s, float boostInput) const {
  float factor = 1.0f;
  if (s.useTurbo) factor += s.turboTorqueGain * s.turboMultiplier * (m_turbo / kMaxTurboBoost);
  // The boost input is the nitro's own multiplier: 1.5 and more while the button is held.
  if (m_boosting) factor *= std::max(boostInput, 1.0f);
  return factor;
}

}  // namespace cs
