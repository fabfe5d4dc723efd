#pragma once

#include "platform/core/object.h"
#include "platform/vehicle/drive_input.h"

namespace cs {

class ArrowsControlButton;
class BrakeButton;
class ControlBindings;
class GasButton;

/// The player's inputs to the race car: the race screen's gas and brake pedals and steering
/// arrows, which the keyboard and the gamepad hold too (`ControlBindings`), turned into the
/// game's one `DriveInput` each fixed step, through the controls' own ramps. The race car has no
/// handbrake or nitro, so those stay at rest. The one place that knows where the player's race
/// inputs come from.
class RaceDriveInput {
 public:
  Ref<GasButton> gas;
  Ref<BrakeButton> brake;
  Ref<ArrowsControlButton> rightArrow, leftArrow;
  Ref<ControlBindings> devices;

  /// This step's input; `dt` is the fixed step, seconds.
  DriveInput write(float dt);
};

}  // namespace cs
