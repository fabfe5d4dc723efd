#pragma once

#include "platform/core/component.h"

namespace cs {

class VehicleController;

/// Everything a car reads from its driver, once per fixed step. The player's controls, scripts,
/// AI drivers and replays all produce this and nothing else, so a car driven by the same stream
/// of these follows the same path whoever wrote it.
struct DriveInput {
  float gas = 0.0f;        ///< 0..1
  float brake = 0.0f;      ///< 0..1; in automatic, held at a standstill it engages reverse
  float handbrake = 0.0f;  ///< 0..1
  float steer = 0.0f;      ///< -1..1, > 0 to the right
  /// 1 when not boosting; above `VehicleSettings::nitroMinBoostInput` it asks for nitro, and it
  /// multiplies the engine's torque by itself while the nitro burns.
  float boost = 1.0f;
  /// Asks for one gear up or down this step (manual gearbox); the car clears it once read.
  bool gearUp = false;
  bool gearDown = false;

  bool operator==(const DriveInput&) const = default;
};

/// The driver of a car: the car calls it at the top of each of its fixed steps, before it reads
/// its `DriveInput`, so whatever the writer's ramps make of this step reaches the wheels in the
/// same step, whatever order the objects were created in.
class DriveInputWriter : public Component {
 public:
  /// Writes this step's input. `dt` is the fixed step, seconds. `car` is the car being driven
  /// (rules such as the handbrake's drift friction act on it).
  virtual void writeDriveInput(VehicleController& car, DriveInput& input, float dt) = 0;
};

}  // namespace cs
