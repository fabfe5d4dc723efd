#include "controls/brake_button.h"

#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

void BrakeButton::onPressed() {
  if (VehicleController* c = car()) c->brakeInput = 1.0f;
  TheManager::SetBrakeMaterial(kBrakeGlow);
  TheManager::SetActiveLensFlares(true);
  turnPivot(brakeSpritePivot, {kPressedAngle, 0.0f, 0.0f});
}

void BrakeButton::onReleased() {
  if (VehicleController* c = car()) c->brakeInput = 0.0f;
  TheManager::SetBrakeMaterial(TheManager::brakeLightsOnDefaultEmmision);
  TheManager::SetActiveLensFlares(false);
  turnPivot(brakeSpritePivot, {0.0f, 0.0f, 0.0f});
}

}  // namespace cs
