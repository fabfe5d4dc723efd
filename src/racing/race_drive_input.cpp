/*
 * Merges the on-screen controls and the keyboard or gamepad into one `DriveInput` per step. Touch
 * values are filled in first and an active device is laid over them, so with no controls at all
 * the result stays at rest.
 */
#include "racing/race_drive_input.h"

#include <algorithm>

#include "controls/arrows_control_button.h"
#include "controls/brake_button.h"
#include "controls/control_bindings.h"
#include "controls/gas_button.h"
#include "controls/player_drive_input.h"

namespace cs {

namespace {
// Null for a control that is missing or inactive, so its ramp is not stepped.
template <class C>
C* shown(const Ref<C>& control) {
  C* c = control.get();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}
}  // namespace

DriveInput RaceDriveInput::write(float dt, float speedKmh, float slideAngle) {
  DriveInput in;
  PlayerDriveInput* c = controls.get();
  if (!c) return in;
  ControlBindings* devices = c->devices.get();
  if (devices) devices->holdControls();
  if (GasButton* g = shown(c->gas)) {
    g->step(dt);
    in.gas = g->input;
  }
  if (BrakeButton* b = shown(c->brake)) in.brake = b->isHeld() ? 1.0f : 0.0f;
  ArrowsControlButton* right = shown(c->rightArrow);
  ArrowsControlButton* left = shown(c->leftArrow);
  if (right) right->step(dt);
  if (left) left->step(dt);
  // Read after both arrows have stepped, because `steer()` is one value for the pair.
  if (right || left) in.steer = ArrowsControlButton::steer();
  // Keys and pads drive beside whatever a finger holds, as on the road.
  if (devices) {
    const DeviceDriveInput::Output device = devices->deviceStep(dt, speedKmh, slideAngle);
    if (device.active) {
      // The stronger pedal wins: 0.4 by finger and 0.7 by pad give 0.7. Steering is replaced, not
      // mixed.
      in.gas = std::max(in.gas, device.gas);
      in.brake = std::max(in.brake, device.brake);
      in.steer = device.steer;
    }
  }
  return in;
}

}  // namespace cs
