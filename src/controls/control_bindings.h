#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class ArrowsControlButton;
class BrakeButton;
class GasButton;
class HandBrakeButton;
class Input;
class NOSButton;
class SteeringWheel;

/// Drives the on-screen controls from the keyboard and the gamepad (the driving actions of the
/// input's action map), so the car hears every device through the same controls and their
/// rules: a key or a trigger past half presses the pedal as a finger would. Steering goes to the
/// control on show: the arrows are pressed by the steer axis, the wheel is turned by a virtual
/// finger towards the axis's angle, and tilt takes the axis as the device's tilt.
class ControlBindings : public Component {
 public:
  /// An action past this value holds its control.
  static constexpr float kHoldThreshold = 0.5f;
  /// A steer axis past this presses an arrow (a little above the stick's dead zone).
  static constexpr float kArrowThreshold = 0.3f;
  /// How fast the virtual finger turns the wheel, in full locks per second.
  static constexpr float kWheelTurnRate = 2.5f;

  Ref<GasButton> gas;
  Ref<BrakeButton> brake;
  Ref<HandBrakeButton> handBrake;
  Ref<NOSButton> nitro;
  Ref<ArrowsControlButton> rightArrow;
  Ref<ArrowsControlButton> leftArrow;
  Ref<SteeringWheel> steeringWheel;

  /// Called on the camera, reset and pause actions (the scene decides what they do).
  std::function<void()> onCamera;
  std::function<void()> onReset;
  std::function<void()> onPause;

  void update() override;
  void onDisable() override;

 private:
  struct Held {
    bool gas = false, brake = false, handBrake = false, nitro = false, right = false, left = false;
  };
  void steer(Input& input, float axis);
  void steerWheel(SteeringWheel& wheel, float axis);

  Held m_held;
  bool m_wheelHeld = false;
  float m_fingerAngle = 0.0f;  ///< degrees turned by the virtual finger, signed
  bool m_tiltOverridden = false;
};

}  // namespace cs
