/*
 * A shift is a countdown: shiftTo arms it, update finishes it, and the old gear stays current
 * until then.
 */
#include "platform/vehicle/vehicle_gearbox.h"

namespace cs {

bool VehicleGearbox::shiftTo(int gear, int forwardGears, float delay) {
  if (m_shifting || gear < -1 || gear >= forwardGears || gear == m_gear) return false;
  m_shifting = true;
  m_target = gear;
  m_timer = delay > 0.0f ? delay : 0.0f;
  return true;
}

VehicleGearbox::Change VehicleGearbox::update(float dt) {
  if (!m_shifting) return {};
  m_timer -= dt;
  // The tolerance absorbs subtraction rounding that could otherwise delay the shift by a step.
  if (m_timer > 1e-6f) return {};
  const Change change{true, m_gear, m_target};
  m_gear = m_target;
  m_shifting = false;
  return change;
}

void VehicleGearbox::reset(int gear) {
  // Unlike update, this reports no Change to the caller.
  m_gear = m_target = gear;
  m_shifting = false;
  m_timer = 0.0f;
}

}  // namespace cs
