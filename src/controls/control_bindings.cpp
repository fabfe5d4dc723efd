#include "controls/control_bindings.h"

#include "controls/arrows_control_button.h"
#include "controls/brake_button.h"
#include "controls/driving_actions.h"
#include "controls/gas_button.h"
#include "controls/hand_brake_button.h"
#include "controls/nos_button.h"
#include "controls/player_drive_input.h"
#include "controls/steering_wheel.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace cs {

namespace {

/// Presses or releases `control` when the wanted state differs from what this binding holds.
template <class Control>
void hold(const Ref<Control>& control, bool want, bool& held) {
  Control* c = control.get();
  if (!c || want == held) return;
  held = want;
  if (want)
    c->press();
  else
    c->release();
}

bool shown(const Component* c) {
  return c && c->isActiveAndEnabled();
}

}  // namespace

void ControlBindings::holdControls() {
  Input* input = engine().service<Input>();
  if (!input || !isActiveAndEnabled()) return;
  hold(gas, input->action(DrivingAction::kGas) >= kHoldThreshold, m_held.gas);
  hold(brake, input->action(DrivingAction::kBrake) >= kHoldThreshold, m_held.brake);
  hold(handBrake, input->action(DrivingAction::kHandbrake) >= kHoldThreshold, m_held.handBrake);
  hold(nitro, input->action(DrivingAction::kNitro) >= kHoldThreshold, m_held.nitro);
  steer(*input, input->action(DrivingAction::kSteer));
}

void ControlBindings::update() {
  Input* input = engine().service<Input>();
  if (!input) return;

  if (PlayerDriveInput* d = driver.get()) {
    if (input->actionPressed(DrivingAction::kGearUp)) d->requestGearUp();
    if (input->actionPressed(DrivingAction::kGearDown)) d->requestGearDown();
  }
  if (input->actionPressed(DrivingAction::kCamera) && onCamera) onCamera();
  if (input->actionPressed(DrivingAction::kReset) && onReset) onReset();
  if (input->actionPressed(DrivingAction::kPause) && onPause) onPause();
}

void ControlBindings::steer(Input& input, float axis) {
  SteeringWheel* wheel = steeringWheel.get();
  const bool arrowsShown = shown(rightArrow.get()) || shown(leftArrow.get());
  if (wheel) wheel->steerFromDevice(shown(wheel) ? axis : 0.0f);
  hold(rightArrow, arrowsShown && axis >= kArrowThreshold, m_held.right);
  hold(leftArrow, arrowsShown && axis <= -kArrowThreshold, m_held.left);
  // Without arrows or a wheel on show the car steers by tilt: the axis tilts the "phone".
  const bool tilt = !arrowsShown && !shown(wheel);
  if (tilt && axis != 0.0f) {
    input.setTilt(axis);
    m_tiltOverridden = true;
  } else if (m_tiltOverridden) {
    input.clearTilt();
    m_tiltOverridden = false;
  }
}

void ControlBindings::onDisable() {
  hold(gas, false, m_held.gas);
  hold(brake, false, m_held.brake);
  hold(handBrake, false, m_held.handBrake);
  hold(nitro, false, m_held.nitro);
  hold(rightArrow, false, m_held.right);
  hold(leftArrow, false, m_held.left);
  if (SteeringWheel* wheel = steeringWheel.get()) wheel->steerFromDevice(0.0f);
}

}  // namespace cs
