// The pause menu over the blurred still frame, the driving buttons (camera, lights, assists,
// gears, reset, repair) and leaving the scene.
#include <algorithm>
#include <string>

#include "cars/current_car.h"
#include "driving/car_collision.h"
#include "driving/game_play_manager.h"
#include "driving/menu_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/save/save_store.h"
#include "platform/ui/label.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "rewards/ads_control.h"
#include "state/ad_placements.h"
#include "state/number_format.h"
#include "state/scene_loader_manager.h"
#include "state/the_manager.h"

namespace cs {

namespace {
void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
ChaseCamera* chase() {
  GameObject* rig = CurrentCar::chaseCamera.get();
  if (rig) return rig->getComponent<ChaseCamera>();
  GameObject* camera =
      TheManager::mainGamePlayCam.get() ? &TheManager::mainGamePlayCam->gameObject() : nullptr;
  return camera ? camera->getComponent<ChaseCamera>() : nullptr;
}
// The wheels would fill a view from the hood; from outside the car they show.
void showWheelModels(bool on) {
  for (const auto* set : {&CurrentCar::rims, &CurrentCar::tires})
    for (const Ref<GameObject>& w : *set)
      if (GameObject* g = w.get()) g->setActive(on);
}
}  // namespace

void MenuController::refreshPauseLabels() {
  const auto km = [this](float v) { return formatNumber(v * mileMultiplier, NumberFormat::N2); };
  if (Label* l = pauseDriveLabel.get()) l->setText(km(driveKM));
  if (Label* l = pauseDriftLabel.get()) l->setText(km(driftKM));
  if (Label* l = pauseJumpLabel.get()) l->setText(km(jumpKM));
  if (Label* l = pauseBestLabel.get())
    l->setText("BEST DRIFT " + formatNumber(runBestDrift, NumberFormat::N0) + " m   BEST JUMP " +
               formatNumber(runBestJump, NumberFormat::N0) + " m");
}

void MenuController::PauseGame() {
  if (paused) return;
  // The pause page carries a rewarded video: the advert glue hears it is on screen.
  if (AdsControl* ads = AdsControl::instance()) ads->EnterAdScene(2, AdPlacement::kPause);
  // The next scene's sky starts where this one is.
  if (gpm && gpm->hour() >= 0.0f) TheManager::theGameHour = gpm->hour();
  VehicleController* c = car();
  if (c) c->setEnabled(false);
  paused = true;
  EnableCarSounds(false);
  show(hudParent, false);
  show(scorePopupParent, false);
  show(cashBonusParent, false);
  show(topBarParent, true);
  show(pauseParent, true);
  show(rewardAdSuccessParent, false);
  if (GameObject* p = pauseParent.get()) TheManager::AlphaTweener(*p);
  engine().time().setTimeScale(0.0f);
  SaveCurrentValues();
  UpdateTopBar();
  refreshPauseLabels();
  ShowSavedSettings();
  OpenPauseGeneral();
  if (Renderer* r = engine().service<Renderer>()) r->freeze(5.0f);
  if (AudioSource* music = musicAudioSource.get()) music->setMute(true);
}

void MenuController::PlayGame() {
  if (!paused) return;
  if (VehicleController* c = car()) c->setEnabled(true);
  engine().time().setTimeScale(1.0f);
  show(pauseParent, false);
  show(hudParent, true);
  EnableCarSounds(true);
  UpdateDriveKM();
  ResetCarInputs();
  if (Renderer* r = engine().service<Renderer>()) r->unfreeze();
  paused = false;
  UseTPSCamera();
  ApplyViewDistance();  // the slider may have moved while paused
  if (AudioSource* music = musicAudioSource.get()) music->setMute(false);
}

void MenuController::OpenPauseSettings() {
  show(pauseGeneralParent, false);
  show(pauseSettingsParent, true);
  show(pauseGeneralActivatedSprite, false);
  show(pauseSettingsActivatedSprite, true);
  ShowSavedSettings();
}

void MenuController::OpenPauseGeneral() {
  show(pauseSettingsParent, false);
  show(pauseGeneralParent, true);
  show(pauseSettingsActivatedSprite, false);
  show(pauseGeneralActivatedSprite, true);
}

void MenuController::ChangeCamera() {
  ++currentCameraModeNumber;
  if (currentCameraModeNumber == 1) {
    UseHoodCamera();
  } else {
    currentCameraModeNumber = 0;
    UseTPSCamera();
  }
}

void MenuController::UseTPSCamera() {
  leaveCinematic();
  if (ChaseCamera* c = chase()) c->setView(ChaseCamera::View::ThirdPerson);
  showWheelModels(true);
  if (GameObject* f = CurrentCar::headLensFlares.get()) f->setActive(headLightsOn);
  currentCameraMode = "TPS";
  currentCameraModeNumber = 0;
}

void MenuController::UseHoodCamera() {
  leaveCinematic();
  if (ChaseCamera* c = chase()) c->setView(ChaseCamera::View::Hood);
  showWheelModels(false);
  if (GameObject* f = CurrentCar::headLensFlares.get()) f->setActive(false);
  currentCameraMode = "Hood";
  currentCameraModeNumber = 1;
}

void MenuController::HeadLightsButton() {
  if (headLightsOn)
    DisableHeadLights();
  else
    EnableHeadLights();
}

// The car's head-light parent is its chassis (the lamp hangs from it), so switching that
// object would take the car's body and colliders with it: the lamp itself is switched.
void MenuController::EnableHeadLights() {
  if (Light* h = CurrentCar::headLight.get()) h->setEnabled(true);
  if (GameObject* f = CurrentCar::headLensFlares.get()) f->setActive(currentCameraMode == "TPS");
  headLightsOn = true;
  RefreshToggleMarkers();
}

void MenuController::DisableHeadLights() {
  if (Light* h = CurrentCar::headLight.get()) h->setEnabled(false);
  if (GameObject* f = CurrentCar::headLensFlares.get()) f->setActive(false);
  headLightsOn = false;
  RefreshToggleMarkers();
}

void MenuController::AbsButton() {
  if (VehicleController* c = car()) c->settings.ABS = !c->settings.ABS;
  RefreshToggleMarkers();
}

void MenuController::EspButton() {
  // ESP and traction control always go together.
  if (VehicleController* c = car()) {
    c->settings.ESP = !c->settings.ESP;
    c->settings.TCS = c->settings.ESP;
  }
  RefreshToggleMarkers();
}

void MenuController::DriftGripButton() {
  TheManager::driftExtremeMode = !TheManager::driftExtremeMode;
  TheManager::driftMode = TheManager::driftExtremeMode;
  if (VehicleController* c = car()) c->applyWheelFriction(TheManager::driftMode);
  RefreshToggleMarkers();
}

void MenuController::ManualShiftingButton() {
  EnableManualShifting();
  TheManager::store().setInt("CurrentGearShiftingType", 1);
}

void MenuController::AutomaticShiftingButton() {
  EnableAutomaticShifting();
  TheManager::store().setInt("CurrentGearShiftingType", 0);
}

// Manual mode shows the gear buttons and leaves the gearbox's own automatic on, so a player
// who never touches them still gets shifted.
void MenuController::EnableManualShifting() {
  show(manualGearShiftingParent, true);
  RefreshToggleMarkers();
}

void MenuController::EnableAutomaticShifting() {
  if (VehicleController* c = car()) c->settings.automaticGear = true;
  show(manualGearShiftingParent, false);
  RefreshToggleMarkers();
}

void MenuController::GearUp() {
  VehicleController* c = car();
  if (!c || c->isShifting() || c->currentGear() >= c->totalGears() - 1) return;
  c->shiftTo(c->currentGear() < 0 ? 0 : c->currentGear() + 1);
}

void MenuController::GearDown() {
  VehicleController* c = car();
  if (c && c->currentGear() >= 0) c->shiftTo(c->currentGear() - 1);
}

void MenuController::ResetCar() {
  VehicleController* c = car();
  CarCollision* collision = carCollision.get();
  if (!c || !c->rigidbody() || !collision) return;
  if (!collision->touched && !collision->grounded) return;
  resetingCar = true;
  Rigidbody& body = *c->rigidbody();
  const float yaw = c->transform().eulerAngles().y;
  body.teleport(body.position() + Vec3(0.0f, 3.0f, 0.0f), quatFromEulerDegrees({0.0f, yaw, 0.0f}));
  body.setAngularVelocity(Vec3(0.0f));
  collision->touched = false;
}

void MenuController::RepairCar() {
  TheManager::RepairCarBody();
}

void MenuController::RestartGameButton() {
  RestartGame();
}

void MenuController::BackToGarageButton() {
  BackToGarage();
}

void MenuController::LeaveScene(const std::string& scene) {
  SaveCurrentValues();
  if (gpm && gpm->hour() >= 0.0f) TheManager::theGameHour = gpm->hour();
  engine().time().setTimeScale(1.0f);
  if (Renderer* r = engine().service<Renderer>()) r->unfreeze();
  show(faderParent, true);
  // Through the loading scene, which goes on to the named scene (or the garage when there is
  // no such scene); an engine without one loads the scene itself.
  SceneLoaderManager::sceneNameToLoad = scene;
  SceneManager& scenes = engine().scenes();
  scenes.load(scenes.has("SceneLoader") ? "SceneLoader" : scene);
}

}  // namespace cs
