/*
 * Runs the nitro boost: a release ends it straight from the touch event, while the start waits for
 * step, which is given the car and the gas.
 */
#include "controls/nos_button.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace cs {

namespace {
void showNitroLights(bool show) {
  if (GameObject* lights = TheManager::nosLightEffectParent.get()) lights->setActive(show);
}
}  // namespace

void NOSButton::onPressed() {
  pressed = true;
}

void NOSButton::onReleased() {
  pressed = false;
  TheManager::boosting = false;
  if (GameObject* blur = motionBlurEffect.get()) blur->setActive(false);
  showNitroLights(false);
}

float NOSButton::step(const VehicleController& car, float gas) {
  const bool held = isHeld();
  // Tested only on the step that first sees the press: pressing at gas 0.4 and then reaching 0.9
  // needs a new press.
  if (held && !m_applied && car.nos > kMinNitro && gas > kMinGas) {
    TheManager::boosting = true;
    if (TheManager::useBlurEffect)
      if (GameObject* blur = motionBlurEffect.get()) blur->setActive(true);
    if (Camera* camera = TheManager::mainGamePlayCam.get())
      TheManager::lastFov = camera->fieldOfView;
    showNitroLights(true);
  }
  m_applied = held;
  // Depends on the hold alone, whether or not the boost started.
  return held ? extraNos + kBoostInput : 1.0f;
}

}  // namespace cs
