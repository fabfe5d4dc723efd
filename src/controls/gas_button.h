#pragma once

#include "controls/touch_control.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The gas pedal. Held, its input rises at 8 per second (full in 0.125 s); released, it falls
/// at 10 per second (empty in 0.1 s). Each fixed step the input becomes the car's gas.
class GasButton : public TouchControl {
 public:
  static constexpr float kPressRate = 8.0f;      ///< 1/s while held
  static constexpr float kReleaseRate = -10.0f;  ///< 1/s while released
  static constexpr float kPressedAngle = 40.0f;  ///< degrees about the pivot's local x

  Ref<GameObject> gasSpritePivot;  ///< the pedal's image, tilted while pressed
  float input = 0.0f;              ///< 0..1
  float direction = kReleaseRate;  ///< rate of change of `input`, per second

  /// Some gas pedal is held (shared by every gas button; cleared when one is created).
  static inline bool pressed = false;

  /// While the pedal is held the brake and reverse lights go off.
  void Pressed();
  /// Moves `input` by one fixed step of `dt` seconds along `direction`, then `Pressed`.
  void step(float dt);

  void awake() override;

 protected:
  void onPressed() override;
  void onReleased() override;
};

}  // namespace cs
