/*
 * Smooths a finger on the gas pedal: press and release only set a rate and a flag, and step then
 * moves the input.
 */
#include "controls/gas_button.h"

#include <algorithm>

#include "state/the_manager.h"

namespace cs {

void GasButton::awake() {
  TouchControl::awake();
  pressed = false;
  registerOperation("Pressed", [this] { Pressed(); });
}

void GasButton::onPressed() {
  direction = kPressRate;
  pressed = true;
  turnPivot(gasSpritePivot, {kPressedAngle, 0.0f, 0.0f});
}

void GasButton::onReleased() {
  direction = kReleaseRate;
  pressed = false;
  turnPivot(gasSpritePivot, {0.0f, 0.0f, 0.0f});
}

void GasButton::step(float dt) {
  // With dt 0.02 a held pedal gains 0.16 a step and is clamped to 1 on the seventh.
  input = std::clamp(input + dt * direction, 0.0f, 1.0f);
  Pressed();
}

void GasButton::Pressed() {
  if (pressed) TheManager::SetActiveLensFlares(false);
}

}  // namespace cs
