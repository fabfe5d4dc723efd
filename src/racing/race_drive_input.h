#pragma once

#include "platform/core/object.h"

namespace cs {

class Button;
class Input;

/// The player's inputs to a race car in the axes it takes: steering -1..1, vertical -1..1 (gas
/// up, brake and reverse down) and the handbrake 0..1.
struct RaceDriveAxes {
  float horizontal = 0.0f;
  float vertical = 0.0f;
  float handbrake = 0.0f;
};

/// Reads the player's race inputs: the keyboard and gamepad through the input's driving actions
/// and the race screen's own touch pedals and arrows; the strongest source wins on each axis.
/// The one place that knows where the player's inputs come from.
class RaceDriveInput {
 public:
  Ref<Button> gas, brake, left, right;

  RaceDriveAxes read(const Input* input) const;
};

}  // namespace cs
