#pragma once

#include <string_view>

#include "platform/input/action_map.h"
#include "platform/input/input.h"

namespace cs {

/// Names of the driving actions that `drivingBindings` binds.
struct DrivingAction {
  static constexpr std::string_view kGas = "Gas";
  static constexpr std::string_view kBrake = "Brake";
  static constexpr std::string_view kHandbrake = "Handbrake";
  static constexpr std::string_view kSteer = "Steer";  ///< axis: -1 left .. 1 right
  static constexpr std::string_view kNitro = "Nitro";
  static constexpr std::string_view kCamera = "Camera";
  static constexpr std::string_view kReset = "Reset";
  static constexpr std::string_view kGearUp = "GearUp";
  static constexpr std::string_view kGearDown = "GearDown";
  static constexpr std::string_view kPause = "Pause";
  static constexpr std::string_view kLights = "Lights";
};

/// The default driving bindings:
///
/// | action    | keyboard                 | gamepad                      |
/// |-----------|--------------------------|------------------------------|
/// | Gas       | Up, W                    | RightTrigger                 |
/// | Brake     | Down, S                  | LeftTrigger                  |
/// | Steer     | Left/Right, A/D          | LeftX (dead zone), DPad left/right |
/// | Handbrake | Space                    | A                            |
/// | Nitro     | Left Shift, Right Shift  | B, X                         |
/// | Camera    | C                        | Y                            |
/// | Reset     | R                        | Back                         |
/// | GearUp    | X                        | RightShoulder                |
/// | GearDown  | Z                        | LeftShoulder                 |
/// | Pause     | Escape, P                | Start                        |
/// | Lights    | L                        | RightStick (pressed)         |
///
/// Q and E are left free for the emulated tilt (`TiltSettings`).
ActionMap drivingBindings();

/// The input layer's settings with the driving bindings: what the game and its tests start with.
inline InputDesc drivingInputDesc() {
  InputDesc desc;
  desc.actions = drivingBindings();
  return desc;
}

}  // namespace cs
