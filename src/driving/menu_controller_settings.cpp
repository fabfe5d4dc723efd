// The pause settings' sliders: steering sensitivity, GUI size, audio volume, view distance.
#include <string>

#include "cars/current_car.h"
#include "controls/control_sensitivity.h"
#include "controls/steering_wheel.h"
#include "driving/menu_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/save/save_store.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/chase_camera.h"
#include "state/the_manager.h"

namespace cs {

namespace {

// Sensitivities and the GUI size are saved as offsets from the slider's middle.
constexpr float kSensitivityOffset = 0.5f;
// A slider at 0.6 saves 0, which SetGuiSizes turns into a scale of 0.95.
constexpr float kGuiSizeOffset = 0.6f;
// The pause slider's view distance: saved = slider × gain + base.
constexpr float kViewGain = 0.5f;
// Slider 0 saves 0.87 and slider 1 saves 1.37.
constexpr float kViewBase = 0.87f;

// The cases must match those in SetSteeringSensitivity, or the shared slider would show one
// control's value and save another's.
const char* sensitivityKey(int controllerType) {
  switch (controllerType) {
    case 1:
      return "SteeringWheelSensitivity";
    case 2:
      return "TiltSensitivity";
    default:
      return "ArrowSensitivity";
  }
}

// Prefers the car's own camera rig and turns to the main camera only when there is no rig. Callers
// must expect null.
ChaseCamera* chaseCamera() {
  if (GameObject* rig = CurrentCar::chaseCamera.get()) return rig->getComponent<ChaseCamera>();
  Camera* camera = TheManager::mainGamePlayCam.get();
  return camera ? camera->gameObject().getComponent<ChaseCamera>() : nullptr;
}

// Set without notifying, so showing a saved value does not count as the player moving the slider.
void showValue(const Ref<Slider>& slider, float value) {
  if (Slider* s = slider.get()) s->setValueWithoutNotify(value);
}

}  // namespace

void MenuController::SetArrowSensitivity(float value) {
  // Saved first, because applySaved works from the store. The middle of the slider, 0.5, is stored
  // as 0.
  TheManager::store().setFloat("ArrowSensitivity", value - kSensitivityOffset);
  ControlSensitivity::applySaved(TheManager::store(), {steeringWheel.get()});
}

void MenuController::SetSteeringWheelSensitivity(float value) {
  TheManager::store().setFloat("SteeringWheelSensitivity", value - kSensitivityOffset);
  ControlSensitivity::applySaved(TheManager::store(), {steeringWheel.get()});
}

void MenuController::SetTiltSensitivity(float value) {
  TheManager::store().setFloat("TiltSensitivity", value - kSensitivityOffset);
  ControlSensitivity::applySaved(TheManager::store(), {steeringWheel.get()});
}

void MenuController::SetSteeringSensitivity(float value) {
  switch (TheManager::store().getInt("CurrentControllerType")) {
    case 1:
      SetSteeringWheelSensitivity(value);
      break;
    case 2:
      SetTiltSensitivity(value);
      break;
    default:
      SetArrowSensitivity(value);
  }
}

void MenuController::SetGuiSizeValue(float value) {
  TheManager::store().setFloat("GuiSizeMultiplier", value - kGuiSizeOffset);
  SetGuiSizes();
}

void MenuController::SetGuiSizes() {
  const float g = TheManager::store().getFloat("GuiSizeMultiplier");
  // A saved 0.4 gives 1.08 × 0.95 = 1.026, so the whole slider changes the size only gently.
  const float scale = (g * 0.2f + 1.0f) * 0.95f;
  for (const Ref<GameObject>& pivot : guiScalePivots)
    if (GameObject* p = pivot.get()) p->transform().setLocalScale({scale, scale, 1.0f});
}

void MenuController::SetAudioVolume(float value) {
  TheManager::store().setFloat("AudioVolume", value);
  if (AudioSource* music = musicAudioSource.get()) music->setVolume(value);
}

// Only saves the value; the camera changes when ApplyViewDistance runs.
void MenuController::SetCameraViewDistance(float value) {
  TheManager::store().setFloat("CarViewDistanceMultiplier", value * kViewGain + kViewBase);
}

// Undoes the sum of each setter, so a saved view distance of 1.37 puts the slider back at 1. Any
// change to an offset or gain has to reach both sides, which is why they share the constants.
void MenuController::ShowSavedSettings() {
  const SaveStore& store = TheManager::store();
  const int type = store.getInt("CurrentControllerType");
  showValue(steeringSensitivitySlider, store.getFloat(sensitivityKey(type)) + kSensitivityOffset);
  showValue(guiSizeSlider, store.getFloat("GuiSizeMultiplier") + kGuiSizeOffset);
  showValue(audioVolumeSlider, store.getFloat("AudioVolume"));
  showValue(viewDistanceSlider,
            (store.getFloat("CarViewDistanceMultiplier") - kViewBase) / kViewGain);
}

void MenuController::captureStockTpsHeight() {
  const ChaseCamera* chase = chaseCamera();
  // A height above zero means it was captured before, and a second capture could take an already
  // scaled height for the stock one.
  if (!chase || stockTpsHeight > 0.0f) return;
  const float m = TheManager::store().getFloat("CarViewDistanceMultiplier");
  const float share = (m - 0.9f) * 0.3f + 1.0f;
  // Divides out the factor ApplyViewDistance multiplies in: with 1.4 saved the share is 1.15, so a
  // height of 2.3 gives a stock height of 2.0.
  stockTpsHeight = share > 0.0f ? chase->height / share : chase->height;
}

void MenuController::ApplyViewDistance() {
  ChaseCamera* chase = chaseCamera();
  if (!chase) return;
  const float m = TheManager::store().getFloat("CarViewDistanceMultiplier");
  const float stock = TheManager::stockCarViewDistance();
  // Scaled from the stock value and not the present one, so repeated calls do not add up. A saved
  // 1.37 gives 1.75 times the stock distance.
  if (stock > 0.0f) chase->distance = stock * ((m - kViewBase) * 1.5f + 1.0f);
  // Height grows far more slowly than distance, and stays as it is until a stock height has been
  // captured.
  if (stockTpsHeight > 0.0f) chase->height = stockTpsHeight * ((m - 0.9f) * 0.3f + 1.0f);
}

}  // namespace cs
