#include "controls/nos_button.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

namespace {
void showNitroLights(bool show) {
  if (GameObject* lights = TheManager::nosLightEffectParent.get()) lights->setActive(show);
}
}  // namespace

void NOSButton::onPressed() {
  pressed = true;
  VehicleController* c = car();
  if (!c) return;
  c->boostInput = extraNos + kBoostInput;
  if (c->nos > kMinNitro && c->gasInput > kMinGas) {
    TheManager::boosting = true;
    if (TheManager::useBlurEffect)
      if (GameObject* blur = motionBlurEffect.get()) blur->setActive(true);
    if (Camera* camera = TheManager::mainGamePlayCam.get())
      TheManager::lastFov = camera->fieldOfView;
    showNitroLights(true);
  }
}

void NOSButton::onReleased() {
  pressed = false;
  if (VehicleController* c = car()) c->boostInput = 1.0f;
  TheManager::boosting = false;
  if (GameObject* blur = motionBlurEffect.get()) blur->setActive(false);
  showNitroLights(false);
}

}  // namespace cs
