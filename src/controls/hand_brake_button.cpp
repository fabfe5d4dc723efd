#include "controls/hand_brake_button.h"

#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

void HandBrakeButton::onPressed() {
  VehicleController* c = car();
  if (!TheManager::driftExtremeMode) {
    TheManager::driftMode = true;
    if (c) c->applyWheelFriction(TheManager::driftMode);
  }
  if (c) c->handbrakeInput = 1.0f;
  turnPivot(handBrakeSpritePivot, {0.0f, 0.0f, kPulledAngle});
}

void HandBrakeButton::onReleased() {
  VehicleController* c = car();
  const bool drifting = c && c->driftingNow();
  if (!TheManager::driftExtremeMode && !drifting) {
    TheManager::driftMode = false;
    if (c) c->applyWheelFriction(TheManager::driftMode);
  }
  if (c) c->handbrakeInput = 0.0f;
  turnPivot(handBrakeSpritePivot, {0.0f, 0.0f, 0.0f});
}

}  // namespace cs
