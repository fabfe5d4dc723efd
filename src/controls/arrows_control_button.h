#pragma once

#include "controls/touch_control.h"

namespace cs {

/// One of the two steering arrows. Held, its side of the steering rises at `sensitivity` per
/// second; released, it falls back at `gravity` per second. Both arrows share the two sides and
/// each fixed step the car steers by right minus left.
class ArrowsControlButton : public TouchControl {
 public:
  float gravity = 5.0f;  ///< fall-back rate, 1/s
  bool right = false;    ///< this is the right arrow
  bool left = false;     ///< this is the left arrow
  bool rpressing = false;
  bool lpressing = false;

  /// Rise per second while an arrow is held: (s × 1.5 + 1) × 2 for the saved offset s.
  static inline float sensitivity = 2.0f;
  static inline float rightInput = 0.0f;  ///< 0..1
  static inline float leftInput = 0.0f;   ///< 0..1

  /// Moves this arrow's side by one fixed step of `dt` seconds.
  void step(float dt);
  /// The steering both arrows make: right minus left, -1..1.
  static float steer();

 protected:
  void onPressed() override;
  void onReleased() override;
};

}  // namespace cs
