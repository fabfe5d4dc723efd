#pragma once

#include "controls/touch_control.h"

namespace cs {

/// On a brake control: the brake lights glow and the brake (or, reversing, the reversing)
/// flares show while it is held; both go out when it is let go.
class BrakeButtonForLight : public TouchControl {
 public:
  static constexpr float kPressedGlow = 0.7f;
  static constexpr float kReleasedGlow = 0.0f;

 protected:
  void onPressed() override;
  void onReleased() override;
};

}  // namespace cs
