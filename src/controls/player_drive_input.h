#pragma once

#include "platform/core/object.h"
#include "platform/vehicle/drive_input.h"

namespace cs {

class AccelerometerInputSetter;
class ArrowsControlButton;
class BrakeButton;
class ControlBindings;
class GameObject;
class GasButton;
class HandBrakeButton;
class NOSButton;
class SteeringWheel;

/// The player's driver: the car's `DriveInputWriter` that turns the on-screen controls and the
/// devices into the car's `DriveInput`, once per fixed step. The keyboard, the gamepad and
/// scripts press the handbrake and nitro buttons (`ControlBindings`), and drive throttle, brake
/// and steering by their own analog path (`DeviceDriveInput`); every ramp advances by the fixed
/// step, so the car drives the same at any frame rate.
///
/// Steering comes from the control on show, in this order: the steering wheel, the arrows, the
/// tilt. A missing control writes its input's rest value.
class PlayerDriveInput : public DriveInputWriter {
 public:
  Ref<GasButton> gas;
  Ref<BrakeButton> brake;
  Ref<HandBrakeButton> handBrake;
  Ref<NOSButton> nitro;
  Ref<ArrowsControlButton> rightArrow;
  Ref<ArrowsControlButton> leftArrow;
  Ref<SteeringWheel> steeringWheel;
  Ref<AccelerometerInputSetter> tilt;
  /// The keyboard and gamepad, asked at the top of each step, so a key reaches the car in the
  /// step that follows its frame, like a finger.
  Ref<ControlBindings> devices;

  /// Adds the keyboard and gamepad to `root`: a `ControlBindings` on this driver's on-screen
  /// controls, linked both ways with this driver. Set the controls first.
  ControlBindings& addDeviceBindings(GameObject& root);

  /// Asks for one gear up or down at the next fixed step (the manual gearbox's keys).
  void requestGearUp() { m_gearUp = true; }
  void requestGearDown() { m_gearDown = true; }

  /// The input written at the last fixed step.
  const DriveInput& lastWritten() const { return m_last; }

  void writeDriveInput(VehicleController& car, DriveInput& input, float dt) override;

 private:
  float steer(float dt);

  bool m_gearUp = false, m_gearDown = false;
  DriveInput m_last;
};

}  // namespace cs
