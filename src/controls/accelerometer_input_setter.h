#pragma once

#include "platform/core/component.h"

namespace cs {

/// Tilt steering: each fixed step the car steers by the device's sideways acceleration (in g)
/// times the sensitivity, unclamped.
class AccelerometerInputSetter : public Component {
 public:
  /// s × 1.5 + 0.8 for the saved offset s.
  static inline float sensitivity = 0.8f;
  /// The player's own tilt feel from the Controls page: a factor on `sensitivity`, and the
  /// sideways reading (g) below which the car does not steer.
  static inline float playerScale = 1.0f;
  static inline float deadZone = 0.0f;

  /// The steering the device's tilt makes now; 0 without an input layer.
  float steer() const;
};

}  // namespace cs
