#pragma once

#include "platform/vehicle/vehicle_settings.h"

namespace cs {

/// Turbo pressure and nitro: what they add to the engine and when they blow off.
class VehicleBoost {
 public:
  enum class BlowOff { None, Turbo, Nitro };
  struct Step {
    bool boostStarted = false;
    bool boostEnded = false;
    BlowOff blowOff = BlowOff::None;
  };

  /// One step. `nos` is the car's nitro amount, drained or refilled here.
  Step update(float dt, const VehicleSettings& s, float gas, float boostInput, float rpmShare,
              bool canBoost, float& nos);
  /// Engine torque multiplier from both this step.
  float torqueFactor(const VehicleSettings& s, float boostInput) const;

  bool boosting() const { return m_boosting; }
  /// 0..30: the turbo's pressure, before its level multiplier.
  float turboBoost() const { return m_turbo; }
  float timeSinceBlowOff() const { return m_sinceBlowOff; }

 private:
  bool m_boosting = false;
  float m_turbo = 0.0f;
  bool m_turboArmed = true;  ///< the pressure rose past the blow-off mark since the last blow-off
  float m_sinceBlowOff = 1e6f;
};

}  // namespace cs
