#pragma once

#include "controls/touch_control.h"

namespace cs {

/// A generic pedal-like axis: held, its input rises at the button sensitivity; released, it
/// falls at the button gravity. Hiding it lets go and empties it.
class TouchAxisButton : public TouchControl {
 public:
  /// The vehicle package's button response, per second (it keeps no such values itself, so the
  /// button carries them).
  float buttonSensitivity = 3.0f;
  float buttonGravity = 3.0f;
  float input = 0.0f;  ///< 0..1
  bool pressing = false;

  /// Moves `input` by one fixed step.
  void fixedUpdate() override;
  void onDisable() override;

 protected:
  void onPressed() override { pressing = true; }
  void onReleased() override { pressing = false; }
};

}  // namespace cs
