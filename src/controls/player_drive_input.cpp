/*
 * Gathers one fixed step of driving input and hands it to the car as a single DriveInput. Touch
 * controls are read first, device values are merged over them, and nitro comes last because its
 * start depends on the merged gas. Controls that are absent or inactive are skipped.
 */
#include "controls/player_drive_input.h"

#include <algorithm>

#include "controls/accelerometer_input_setter.h"
#include "controls/arrows_control_button.h"
#include "controls/brake_button.h"
#include "controls/control_bindings.h"
#include "controls/gas_button.h"
#include "controls/hand_brake_button.h"
#include "controls/nos_button.h"
#include "controls/steering_wheel.h"
#include "platform/core/game_object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace cs {

namespace {
template <class C>
C* shown(const Ref<C>& control) {
  C* c = control.get();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}
}  // namespace

void PlayerDriveInput::writeDriveInput(VehicleController& car, DriveInput& input, float dt) {
  if (ControlBindings* d = devices.get()) d->holdControls();
  DriveInput in;
  if (GasButton* g = shown(gas)) {
    g->step(dt);
    in.gas = g->input;
  }
  if (BrakeButton* b = shown(brake)) in.brake = b->isHeld() ? 1.0f : 0.0f;
  if (HandBrakeButton* h = shown(handBrake)) in.handbrake = h->step(car);
  in.steer = steer(dt);
  // Keys and pads drive the car by their own analog path, beside whatever a finger holds.
  if (ControlBindings* d = devices.get()) {
    const DeviceDriveInput::Output device = d->deviceStep(dt, car);
    if (device.active) {
      // The stronger pedal wins, so touch 0.3 and device 0.8 give 0.8. Steering is replaced
      // outright: an active device steers even when its value is 0.
      in.gas = std::max(in.gas, device.gas);
      in.brake = std::max(in.brake, device.brake);
      in.steer = device.steer;
    }
  }
  if (NOSButton* n = shown(nitro)) in.boost = n->step(car, in.gas);
  in.gearUp = m_gearUp;
  in.gearDown = m_gearDown;
  // Cleared once copied, so a gear request lasts for one step.
  m_gearUp = m_gearDown = false;
  input = in;
  m_last = in;
}

float PlayerDriveInput::steer(float dt) {
  // The first control shown decides, in the order wheel, arrows, tilt.
  if (SteeringWheel* wheel = shown(steeringWheel)) return wheel->step(dt);
  ArrowsControlButton* right = shown(rightArrow);
  ArrowsControlButton* left = shown(leftArrow);
  if (right || left) {
    // Both arrows advance before the steer value they share is read.
    if (right) right->step(dt);
    if (left) left->step(dt);
    return ArrowsControlButton::steer();
  }
  if (const AccelerometerInputSetter* t = shown(tilt)) return t->steer();
  return 0.0f;
}

ControlBindings& PlayerDriveInput::addDeviceBindings(GameObject& root) {
  auto& bindings = root.addComponent<ControlBindings>();
  // The controls are copied as they stand now, so assign them before this call.
  bindings.gas = gas;
  bindings.brake = brake;
  bindings.handBrake = handBrake;
  bindings.nitro = nitro;
  bindings.rightArrow = rightArrow;
  bindings.leftArrow = leftArrow;
  bindings.steeringWheel = steeringWheel;
  bindings.driver = this;
  devices = &bindings;
  return bindings;
}

}  // namespace cs
