#pragma once

#include "controls/touch_control.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
class VehicleController;

/// The handbrake: pulling it switches the wheels to their drift friction; letting go switches
/// them back unless the car is still drifting or a drift-extreme challenge keeps drift mode on.
/// The pull and the let-go reach the car in the first fixed step after them (`step`).
class HandBrakeButton : public TouchControl {
 public:
  static constexpr float kPulledAngle = -30.0f;  ///< degrees about the pivot's z

  Ref<GameObject> handBrakeSpritePivot;

  /// Applies a pull or a let-go that happened since the last step to `car`'s drift mode and
  /// wheel friction; returns the handbrake input, 1 while held.
  float step(VehicleController& car);

 protected:
  void onPressed() override;
  void onReleased() override;

 private:
  bool m_applied = false;  ///< the held state `step` last acted on
};

}  // namespace cs
