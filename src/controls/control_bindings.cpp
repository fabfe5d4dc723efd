#include "controls/control_bindings.h"

#include <algorithm>
#include <cmath>

#include "controls/arrows_control_button.h"
#include "controls/brake_button.h"
#include "controls/gas_button.h"
#include "controls/hand_brake_button.h"
#include "controls/nos_button.h"
#include "controls/steering_wheel.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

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

void ControlBindings::update() {
  Input* input = engine().service<Input>();
  if (!input) return;
  hold(gas, input->action(DrivingAction::kGas) >= kHoldThreshold, m_held.gas);
  hold(brake, input->action(DrivingAction::kBrake) >= kHoldThreshold, m_held.brake);
  hold(handBrake, input->action(DrivingAction::kHandbrake) >= kHoldThreshold, m_held.handBrake);
  hold(nitro, input->action(DrivingAction::kNitro) >= kHoldThreshold, m_held.nitro);
  steer(*input, input->action(DrivingAction::kSteer));

  if (VehicleController* car = TheManager::carController.get()) {
    if (input->actionPressed(DrivingAction::kGearUp)) car->gearUp();
    if (input->actionPressed(DrivingAction::kGearDown)) car->gearDown();
  }
  if (input->actionPressed(DrivingAction::kCamera) && onCamera) onCamera();
  if (input->actionPressed(DrivingAction::kReset) && onReset) onReset();
  if (input->actionPressed(DrivingAction::kPause) && onPause) onPause();
}

void ControlBindings::steer(Input& input, float axis) {
  SteeringWheel* wheel = steeringWheel.get();
  const bool arrowsShown = shown(rightArrow.get()) || shown(leftArrow.get());
  if (shown(wheel)) {
    steerWheel(*wheel, axis);
  } else if (m_wheelHeld && wheel) {
    wheel->letGo();
    m_wheelHeld = false;
  }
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

void ControlBindings::steerWheel(SteeringWheel& wheel, float axis) {
  if (axis == 0.0f) {
    if (m_wheelHeld) wheel.letGo();
    m_wheelHeld = false;
    return;
  }
  // The virtual finger starts at the top of the rim, where the wheel's angle is, and moves
  // along the rim towards the axis's share of full lock: the wheel turns by its own rules.
  const float radius =
      std::max(wheel.windowRect().size().x * 0.5f, wheel.centerDeadZoneRadius * 4.0f);
  if (!m_wheelHeld) {
    m_fingerAngle = 0.0f;
    wheel.holdAt(wheel.windowCenter() + Vec2(0.0f, -radius));
    m_wheelHeld = true;
  }
  const float target = axis * wheel.maxAngle;
  const float step = kWheelTurnRate * wheel.maxAngle * engine().time().delta();
  const float goal = m_fingerAngle + std::clamp(target - wheel.wheelAngle, -step, step);
  m_fingerAngle = goal;
  const float a = m_fingerAngle * kDegToRad;
  // Clockwise from the top, in window pixels (y down).
  wheel.dragTo(wheel.windowCenter() + Vec2(std::sin(a), -std::cos(a)) * radius);
}

void ControlBindings::onDisable() {
  hold(gas, false, m_held.gas);
  hold(brake, false, m_held.brake);
  hold(handBrake, false, m_held.handBrake);
  hold(nitro, false, m_held.nitro);
  hold(rightArrow, false, m_held.right);
  hold(leftArrow, false, m_held.left);
  if (m_wheelHeld)
    if (SteeringWheel* wheel = steeringWheel.get()) wheel->letGo();
  m_wheelHeld = false;
}

}  // namespace cs
