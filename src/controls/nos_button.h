#pragma once

#include "controls/touch_control.h"
#include "platform/core/object.h"
#include "state/the_manager.h"

namespace cs {

class GameObject;
class VehicleController;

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

  /// Extra boost from the nitro upgrades (nitro level / 40), set with the car's performance. It
  /// is the game state's `TheManager::extraNosToSet` under the button's name, so the state sets
  /// it without knowing the controls.
  static inline float& extraNos = TheManager::extraNosToSet;
  /// A nitro button is held.
  static inline bool pressed = false;

  /// One fixed step: a press since the last step starts the boost's effects when `car` has the
  /// nitro and `gas` (this step's gas input) is above half. Returns the boost input: `extraNos`
  /// + 1.51 while held, else 1.
  float step(const VehicleController& car, float gas);

 protected:
  void onPressed() override;
  void onReleased() override;

 private:
  bool m_applied = false;  ///< the held state `step` last acted on
};

}  // namespace cs
