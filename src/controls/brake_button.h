#pragma once

#include "controls/touch_control.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The brake pedal: full brake while held (each fixed step), with the brake lights glowing.
class BrakeButton : public TouchControl {
 public:
  static constexpr float kPressedAngle = 40.0f;  ///< degrees about the pivot's local x
  static constexpr float kBrakeGlow = 1.0f;

  Ref<GameObject> brakeSpritePivot;

 protected:
  void onPressed() override;
  void onReleased() override;
};

}  // namespace cs
