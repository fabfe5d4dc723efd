#pragma once

#include <functional>

#include "controls/device_drive_input.h"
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
class VehicleController;

/// The keyboard and the gamepad (the driving actions of the input's action map). Throttle,
/// brake and steering reach the car by the devices' own analog path (`deviceStep`, with the
/// ramps and assist of `DeviceDriveInput`) in every controller mode; the handbrake and the
/// nitro press their on-screen buttons past half, as a finger would, so their rules (drift
/// friction, nitro start) act the same. Gear keys ask the player's driver for a gear; nothing
/// here touches the car.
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

  /// Called on the camera, reset, pause and head lamp actions (the scene decides what they do).
  std::function<void()> onCamera;
  std::function<void()> onReset;
  std::function<void()> onPause;
  std::function<void()> onLights;

  /// Presses and releases the controls as the driving actions of this frame ask (what a finger
  /// does); the player's driver calls it at the top of each fixed step.
  void holdControls();
  /// The devices' own analog throttle, brake and steering for this fixed step (see
  /// `DeviceDriveInput`); the player's driver prefers them over the touch controls while active.
  DeviceDriveInput::Output deviceStep(float dt, const VehicleController& car);
  /// The same for a car known only by its speed (km/h) and slide angle (radians, > 0 moving to
  /// the right of its nose): the race's cars.
  DeviceDriveInput::Output deviceStep(float dt, float speedKmh, float slideAngle);

  /// The ramps and the counter-steer assist of keys and pads.
  DeviceDriveInput deviceInput;
  /// The saved switch of the counter-steer assist (int, 0 off, else on); absent keeps it on.
  static constexpr const char* kCounterSteerAssistKey = "CounterSteerAssist";

  /// Takes the player's saved counter-steer assist switch.
  void start() override;

  /// The gear, camera, reset, pause and lights keys (once per press, so per frame).
  void update() override;
  void onDisable() override;

 private:
  struct Held {
    bool handBrake = false, nitro = false;
  };
  Held m_held;
};

}  // namespace cs
