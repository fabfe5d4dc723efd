/*
 * Carries keyboard and gamepad actions to the player's car by three routes. Handbrake and nitro
 * press their on-screen buttons, gas, brake and steering pass through the ramps in `deviceInput`,
 * and the remaining actions fire once per press from the frame update. `m_held` remembers which
 * buttons this component pressed, so that it releases just those.
 */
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
#include "platform/save/save_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

namespace {

/// Presses or releases `control` when the wanted state differs from what this binding holds.
template <class Control>
void hold(const Ref<Control>& control, bool want, bool& held) {
  Control* c = control.get();
  // Acting on changes alone leaves a button held by a finger untouched while the key stays up.
  if (!c || want == held) return;
  held = want;
  if (want)
    c->press();
  else
    c->release();
}

}  // namespace

void ControlBindings::holdControls() {
  Input* input = engine().service<Input>();
  if (!input || !isActiveAndEnabled()) return;
  hold(handBrake, input->action(DrivingAction::kHandbrake) >= kHoldThreshold, m_held.handBrake);
  hold(nitro, input->action(DrivingAction::kNitro) >= kHoldThreshold, m_held.nitro);
}

DeviceDriveInput::Output ControlBindings::deviceStep(float dt, const VehicleController& car) {
  return deviceStep(dt, car.speed(), car.slideAngle());
}

DeviceDriveInput::Output ControlBindings::deviceStep(float dt, float speedKmh, float slideAngle) {
  Input* input = engine().service<Input>();
  // Returns before stepping, so the ramps do not advance while this component is inactive.
  if (!input || !isActiveAndEnabled()) return {};
  return deviceInput.step(dt, input->action(DrivingAction::kGas),
                          input->action(DrivingAction::kBrake),
                          input->action(DrivingAction::kSteer), speedKmh, slideAngle);
}

void ControlBindings::start() {
  const SaveStore& store = TheManager::store();
  // Without a saved key the assist keeps the value `deviceInput` already has.
  if (store.hasKey(kCounterSteerAssistKey))
    deviceInput.counterSteerAssist = store.getInt(kCounterSteerAssistKey, 1) != 0;
}

void ControlBindings::update() {
  Input* input = engine().service<Input>();
  if (!input) return;

  // The driver is optional: without one the gear keys do nothing and the other actions still work.
  if (PlayerDriveInput* d = driver.get()) {
    if (input->actionPressed(DrivingAction::kGearUp)) d->requestGearUp();
    if (input->actionPressed(DrivingAction::kGearDown)) d->requestGearDown();
  }
  if (input->actionPressed(DrivingAction::kCamera) && onCamera) onCamera();
  if (input->actionPressed(DrivingAction::kReset) && onReset) onReset();
  if (input->actionPressed(DrivingAction::kPause) && onPause) onPause();
  if (input->actionPressed(DrivingAction::kLights) && onLights) onLights();
}

void ControlBindings::onDisable() {
  // Calls `hold` directly because `holdControls` does nothing once the component is disabled, and
  // a button still held would stay pressed.
  hold(handBrake, false, m_held.handBrake);
  hold(nitro, false, m_held.nitro);
  deviceInput.reset();
}

}  // namespace cs
