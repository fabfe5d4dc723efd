#include "racing/race_drive_input.h"

#include "controls/arrows_control_button.h"
#include "controls/brake_button.h"
#include "controls/control_bindings.h"
#include "controls/gas_button.h"

namespace cs {

namespace {
template <class C>
C* shown(const Ref<C>& control) {
  C* c = control.get();
  return c && c->isActiveAndEnabled() ? c : nullptr;
}
}  // namespace

DriveInput RaceDriveInput::write(float dt) {
  if (ControlBindings* d = devices.get()) d->holdControls();
  DriveInput in;
  if (GasButton* g = shown(gas)) {
    g->step(dt);
    in.gas = g->input;
  }
  if (BrakeButton* b = shown(brake)) in.brake = b->isHeld() ? 1.0f : 0.0f;
  ArrowsControlButton* right = shown(rightArrow);
  ArrowsControlButton* left = shown(leftArrow);
  if (right) right->step(dt);
  if (left) left->step(dt);
  if (right || left) in.steer = ArrowsControlButton::steer();
  return in;
}

}  // namespace cs
