/*
 * Builds the default table that ties keys and gamepad controls to the driving action names, afresh
 * on each call and returned by value.
 */
#include "controls/driving_actions.h"

namespace cs {

ActionMap drivingBindings() {
  ActionMap map;
  using A = DrivingAction;
  map.bindKey(A::kGas, "Up");
  map.bindKey(A::kGas, "W");
  map.bindAxis(A::kGas, "RightTrigger");
  map.bindKey(A::kBrake, "Down");
  map.bindKey(A::kBrake, "S");
  map.bindAxis(A::kBrake, "LeftTrigger");
  // Steering is an axis, so keys come in pairs: the first name pulls left, the second right.
  map.bindKeyAxis(A::kSteer, "Left", "Right");
  map.bindKeyAxis(A::kSteer, "A", "D");
  map.bindAxis(A::kSteer, "LeftX");
  map.bindButtonAxis(A::kSteer, "DPadLeft", "DPadRight");
  map.bindKey(A::kHandbrake, "Space");
  map.bindButton(A::kHandbrake, "A");
  map.bindKey(A::kNitro, "Left Shift");
  map.bindKey(A::kNitro, "Right Shift");
  map.bindButton(A::kNitro, "B");
  map.bindButton(A::kNitro, "X");
  map.bindKey(A::kCamera, "C");
  map.bindButton(A::kCamera, "Y");
  map.bindKey(A::kReset, "R");
  map.bindButton(A::kReset, "Back");
  // This X is a keyboard key; the X bound to nitro above is a gamepad button.
  map.bindKey(A::kGearUp, "X");
  map.bindButton(A::kGearUp, "RightShoulder");
  map.bindKey(A::kGearDown, "Z");
  map.bindButton(A::kGearDown, "LeftShoulder");
  map.bindKey(A::kPause, "Escape");
  map.bindKey(A::kPause, "P");
  map.bindButton(A::kPause, "Start");
  // InputBindings lists no lights action, so its apply leaves these two bindings alone.
  map.bindKey(A::kLights, "L");
  map.bindButton(A::kLights, "RightStick");
  return map;
}

}  // namespace cs
