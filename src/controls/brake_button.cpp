/*
 * Pressing lights the brake lamps and tilts the pedal; releasing puts back the stored default
 * emission, which need not be zero, and levels the pedal.
 */
#include "controls/brake_button.h"

#include "state/the_manager.h"

namespace cs {

void BrakeButton::onPressed() {
  TheManager::SetBrakeMaterial(kBrakeGlow);
  TheManager::SetActiveLensFlares(true);
  turnPivot(brakeSpritePivot, {kPressedAngle, 0.0f, 0.0f});
}

void BrakeButton::onReleased() {
  TheManager::SetBrakeMaterial(TheManager::brakeLightsOnDefaultEmmision);
  TheManager::SetActiveLensFlares(false);
  turnPivot(brakeSpritePivot, {0.0f, 0.0f, 0.0f});
}

}  // namespace cs
