#include "controls/gas_button.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/vehicle/vehicle_controller.h"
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

void GasButton::update() {
  input = std::clamp(input + engine().time().delta() * direction, 0.0f, 1.0f);
  Pressed();
}

void GasButton::Pressed() {
  if (VehicleController* c = car()) c->gasInput = input;
  if (pressed) TheManager::SetActiveLensFlares(false);
}

}  // namespace cs
