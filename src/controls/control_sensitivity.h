#pragma once

#include <vector>

namespace cs {

class SaveStore;
class SteeringWheel;

/// The three steering sensitivities, from the offsets s the settings save ("ArrowSensitivity",
/// "SteeringWheelSensitivity", "TiltSensitivity": each -0.5..0.5, 0 when never set).
struct ControlSensitivity {
  /// Arrow rise per second: (s × 1.5 + 1) × 2, 0.5 .. 3.5.
  static float arrows(float s) { return (s * 1.5f + 1.0f) * 2.0f; }
  /// Steering-wheel degrees for full lock: 300 / (s × 1.5 + 1), 1200 .. 171.43.
  static float steeringWheelMaxAngle(float s) { return 300.0f / (s * 1.5f + 1.0f); }
  /// Tilt factor: s × 1.5 + 0.8, 0.05 .. 1.55.
  static float tilt(float s) { return s * 1.5f + 0.8f; }

  /// Reads the three saved offsets and applies them: the arrows' and the tilt's shared
  /// sensitivities, and the maximum angle of each wheel given.
  static void applySaved(const SaveStore& store, const std::vector<SteeringWheel*>& wheels);
};

}  // namespace cs
