#pragma once

#include "platform/core/object.h"
#include "platform/vehicle/drive_input.h"

namespace cs {

class PlayerDriveInput;

/// The player's inputs to the race car: the race screen's gas and brake pedals and steering
/// arrows, and the keyboard and gamepad on their own analog path, as the player's driver holds
/// them (`PlayerDriveInput` and its `ControlBindings`), turned into the game's one `DriveInput`
/// each fixed step through the controls' own ramps. The race car has no handbrake or nitro, so
/// those stay at rest. The one place that knows where the player's race inputs come from.
class RaceDriveInput {
 public:
  /// Holds the on-screen controls and the devices; not asked to drive (the race car is not the
  /// game's vehicle), only read here.
  Ref<PlayerDriveInput> controls;

  /// This step's input; `dt` is the fixed step, seconds; the car's forward speed in km/h and
  /// slide angle in radians (> 0 moving to the right of its nose) shape the keys' steering.
  DriveInput write(float dt, float speedKmh = 0.0f, float slideAngle = 0.0f);
};

}  // namespace cs
