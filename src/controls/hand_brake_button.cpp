/*
 * Tilts the lever's image at once on touch, but leaves drift mode and wheel friction to step,
 * which acts once per change of the held state.
 */
#include "controls/hand_brake_button.h"

#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

void HandBrakeButton::onPressed() {
  turnPivot(handBrakeSpritePivot, {0.0f, 0.0f, kPulledAngle});
}

void HandBrakeButton::onReleased() {
  turnPivot(handBrakeSpritePivot, {0.0f, 0.0f, 0.0f});
}

float HandBrakeButton::step(VehicleController& car) {
  const bool held = isHeld();
  if (held != m_applied) {
    // Updated even when neither branch runs, so a let-go during a drift is not looked at again
    // here.
    m_applied = held;
    if (held && !TheManager::driftExtremeMode) {
      TheManager::driftMode = true;
      car.applyWheelFriction(TheManager::driftMode);
    } else if (!held && !TheManager::driftExtremeMode && !car.driftingNow()) {
      TheManager::driftMode = false;
      car.applyWheelFriction(TheManager::driftMode);
    }
  }
  return held ? 1.0f : 0.0f;
}

}  // namespace cs
