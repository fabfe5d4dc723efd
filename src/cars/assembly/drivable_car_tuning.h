#pragma once

#include <vector>

namespace cs {

struct VehicleSettings;

/// The drivetrain and assists every drivable car leaves the garage with, on top of its chassis
/// data and catalogue figures: gears spaced for a brisk launch that still pull in the upper
/// gears, and ABS on with no stability or traction control, so the power and the handbrake can
/// break the tail loose (the pause menu's switch turns the assists on).
struct DrivableCarTuning {
  /// Each forward gear's top speed as a share of the car's top speed, ascending, the last 1.
  std::vector<float> gearSpeedShares{0.23f, 0.39f, 0.54f, 0.69f, 0.84f, 1.0f};
  float finalDriveRatio = 6.5f;  ///< torque multiplication in top gear
  bool abs = true;
  bool esp = false;
  bool tcs = false;

  /// Writes the values above into `settings`; everything else stays as it is.
  void applyTo(VehicleSettings& settings) const;
};

}  // namespace cs
