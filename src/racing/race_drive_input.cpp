#include "racing/race_drive_input.h"

#include <algorithm>
#include <cmath>

#include "platform/input/action_map.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace cs {

namespace {
float pressed(const Ref<Button>& b) {
  return b && b->isPressed() ? 1.0f : 0.0f;
}
float stronger(float a, float b) {
  return std::fabs(a) >= std::fabs(b) ? a : b;
}
}  // namespace

RaceDriveAxes RaceDriveInput::read(const Input* input) const {
  RaceDriveAxes axes;
  float gasValue = pressed(gas), brakeValue = pressed(brake);
  float steer = pressed(right) - pressed(left);
  if (input) {
    gasValue = std::max(gasValue, input->action(DrivingAction::kGas));
    brakeValue = std::max(brakeValue, input->action(DrivingAction::kBrake));
    steer = stronger(steer, input->action(DrivingAction::kSteer));
    axes.handbrake = input->action(DrivingAction::kHandbrake);
  }
  axes.horizontal = std::clamp(steer, -1.0f, 1.0f);
  axes.vertical = std::clamp(gasValue - brakeValue, -1.0f, 1.0f);
  return axes;
}

}  // namespace cs
