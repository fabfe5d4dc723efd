// The pause page's toggle markers and selector tints, the view from inside the car, the
// scene's music, and leaving the scene behind a short fade (restart, back to the garage).
#include <string>

#include "cars/current_car.h"
#include "driving/menu_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/widget.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/scene_loader_manager.h"
#include "state/the_manager.h"

namespace cs {

namespace {

void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}

void mark(const Ref<GameObject>& onMarker, const Ref<GameObject>& offMarker, bool on) {
  show(onMarker, on);
  show(offMarker, !on);
}

void tint(const Ref<Widget>& w, const Color& c) {
  if (Widget* widget = w.get()) widget->setColor(c);
}

ChaseCamera* chase() {
  if (GameObject* rig = CurrentCar::chaseCamera.get()) return rig->getComponent<ChaseCamera>();
  Camera* camera = TheManager::mainGamePlayCam.get();
  return camera ? camera->gameObject().getComponent<ChaseCamera>() : nullptr;
}

}  // namespace

void MenuController::RefreshToggleMarkers() {
  mark(headlightsOnObject, headlightsOffObject, headLightsOn);
  tint(headLightButton, headLightsOn ? headLightOnColor : headLightOffColor);
  if (const VehicleController* c = car()) {
    mark(absOnObject, absOffObject, c->settings.ABS);
    mark(espOnObject, espOffObject, c->settings.ESP);
  }
  mark(driftOnObject, gripOnObject, TheManager::driftExtremeMode);
  const bool manual = manualGearShiftingParent && manualGearShiftingParent->activeSelf();
  tint(EnableManualShiftingButton, manual ? controllerActivatedColor : controllerDefaultColor);
  tint(EnableAutomaticShiftingButton, manual ? controllerDefaultColor : controllerActivatedColor);
  const bool km = mileMultiplier == 1.0f;
  tint(kmButton, km ? controllerActivatedColor : controllerDefaultColor);
  tint(mileButton, km ? controllerDefaultColor : controllerActivatedColor);
  RefreshDeviceMarkers();
}

void MenuController::UseInsideCamera() {
  UseTPSCamera();  // leaves the cinematic view and puts the wheels back first
  if (ChaseCamera* c = chase()) c->setView(ChaseCamera::View::Cockpit);
  // From the driver's seat the wheels and the lamps' flares would only get in the way.
  for (const auto* set : {&CurrentCar::rims, &CurrentCar::tires})
    for (const Ref<GameObject>& w : *set)
      if (GameObject* g = w.get()) g->setActive(false);
  if (GameObject* f = CurrentCar::headLensFlares.get()) f->setActive(false);
  currentCameraMode = "Inside";
  currentCameraModeNumber = 0;
}

void MenuController::InsideCameraButton() {
  if (currentCameraMode == "Inside")
    UseTPSCamera();
  else
    UseInsideCamera();
}

void MenuController::RestartFull() {
  RestartGame();
}

void MenuController::RestartGame() {
  startLeaving(engine().scenes().activeScene());
}

void MenuController::BackToGarage() {
  startLeaving("MainGarage");
}

void MenuController::startLeaving(const std::string& scene) {
  if (leaving()) return;  // one press is enough
  show(faderParent, true);
  show(sceneLoadFade, true);
  if (GameObject* f = sceneLoadFade.get()) TheManager::AlphaTweener(*f);
  m_leaveTo = scene;
  m_leaveAt = engine().time().realtime() + kLeaveFadeSeconds;
}

// Real time for the fade, since the pause menu holds game time still; game time for the music.
void MenuController::runLeaveAndMusic() {
  if (leaving() && engine().time().realtime() >= m_leaveAt) {
    const std::string scene = m_leaveTo;
    m_leaveTo.clear();
    LeaveScene(scene);
    return;
  }
  if (m_musicAt >= 0.0 && m_clock >= m_musicAt) {
    m_musicAt = -1.0;
    if (AudioSource* music = musicAudioSource.get(); music && musicClip) {
      music->setClip(musicClip);
      music->setLoop(true);
      music->play();
    }
  }
}

}  // namespace cs
