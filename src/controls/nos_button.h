#pragma once

#include "controls/touch_control.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The nitro button. Held, it raises the car's boost input above the nitro threshold; the boost
/// itself (blur, lights, the boosting flag) only starts when the car has more than 10 units
/// left and more than half gas. The vehicle package burns the nitro while the input asks for it.
class NOSButton : public TouchControl {
 public:
  static constexpr float kBoostInput = 1.51f;  ///< boost input on top of `extraNos`
  static constexpr float kMinNitro = 10.0f;    ///< units needed for the boost to start
  static constexpr float kMinGas = 0.5f;

  /// The motion-blur effect, switched on during a boost when the graphics setting allows it.
  Ref<GameObject> motionBlurEffect;

  /// Extra boost from the nitro upgrades (nitro level / 40), set with the car's performance.
  static inline float extraNos = 0.0f;
  /// A nitro button is held.
  static inline bool pressed = false;

 protected:
  void onPressed() override;
  void onReleased() override;
};

}  // namespace cs
