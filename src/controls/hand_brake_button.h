#pragma once

#include "controls/touch_control.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The handbrake: pulling it switches the wheels to their drift friction; letting go switches
/// them back unless the car is still drifting or a drift-extreme challenge keeps drift mode on.
class HandBrakeButton : public TouchControl {
 public:
  static constexpr float kPulledAngle = -30.0f;  ///< degrees about the pivot's z

  Ref<GameObject> handBrakeSpritePivot;

 protected:
  void onPressed() override;
  void onReleased() override;
};

}  // namespace cs
