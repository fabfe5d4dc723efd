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
class PlayerDriveInput;
class SteeringWheel;

/// Drives the on-screen controls from the keyboard and the gamepad (the driving actions of the
/// input's action map), so the car hears every device through the same controls and their
/// rules: a key or a trigger past half presses the pedal as a finger would. Steering goes to the
/// control on show: the arrows are pressed by the steer axis, the wheel turns towards the axis's
/// share of full lock (`SteeringWheel::steerFromDevice`), and tilt takes the axis as the
/// device's tilt. Gear keys ask the player's driver for a gear; nothing here touches the car.
class ControlBindings : public Component {
 public:
  /// An action past this value holds its control.
  static constexpr float kHoldThreshold = 0.5f;
  /// A steer axis past this presses an arrow (a little above the stick's dead zone).
  static constexpr float kArrowThreshold = 0.3f;

  Ref<GasButton> gas;
  Ref<BrakeButton> brake;
  Ref<HandBrakeButton> handBrake;
  Ref<NOSButton> nitro;
  Ref<ArrowsControlButton> rightArrow;
  Ref<ArrowsControlButton> leftArrow;
  Ref<SteeringWheel> steeringWheel;
  /// The player's driver, which hears the gear keys.
  Ref<PlayerDriveInput> driver;

  /// Called on the camera, reset and pause actions (the scene decides what they do).
  std::function<void()> onCamera;
  std::function<void()> onReset;
  std::function<void()> onPause;

  /// Presses and releases the controls as the driving actions of this frame ask (what a finger
  /// does); the player's driver calls it at the top of each fixed step.
  void holdControls();

  /// The gear, camera, reset and pause keys (once per press, so per frame).
  void update() override;
  void onDisable() override;

 private:
  struct Held {
    bool gas = false, brake = false, handBrake = false, nitro = false, right = false, left = false;
  };
  void steer(Input& input, float axis);

  Held m_held;
  bool m_tiltOverridden = false;
};

}  // namespace cs
