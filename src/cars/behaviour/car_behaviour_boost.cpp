// The nitro's and turbo's effects: sounds, lights and the camera's wider view. The package burns
// and refills the nitro and builds the turbo's pressure by the same rules; the behaviour reacts.
#include <algorithm>

#include "cars/behaviour/car_behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/driving_scene_context.h"
#include "state/the_manager.h"

namespace cs {

namespace {

constexpr float kNitroFovMin = 7.0f;  // degrees added to the camera's range while boosting
constexpr float kNitroFovMax = 9.0f;
constexpr float kNitroLightsMinInput = 1.5f;
constexpr float kNitroLightsMinAmount = 5.0f;
constexpr float kMaxTurboBoost = 30.0f;
constexpr float kHighRevs = 4000.0f;

void showNitroLights(bool show) {
  if (GameObject* lights = TheManager::nosLightEffectParent.get()) lights->setActive(show);
}

}  // namespace

CarBehaviour::FovRange CarBehaviour::normalFov() {
  if (const DrivingSceneContext* scene = DrivingSceneContext::of(engine()))
    return {scene->defaultMinFov, scene->defaultMaxFov};
  return {ChaseCameraRules{}.minFov, ChaseCameraRules{}.maxFov};
}

void CarBehaviour::nitroStep(const VehicleController& car) {
  if (!car.settings.useNitro) return;
  AudioSource* sound = nitroSound.get();
  if (car.boosting()) {
    if (sound && !sound->isPlaying()) sound->play();
    if (fovRestored) {
      const FovRange normal = normalFov();
      m_camera.minFov = normal.min + kNitroFovMin;
      m_camera.maxFov = normal.max + kNitroFovMax;
      fovRestored = false;
      m_fovChanged = true;
    }
  } else if (sound && sound->isPlaying()) {
    // The boost just ended; its blow-off (if due) comes through the package's event.
    sound->stop();
  }
  if (car.input.boost <= kNitroLightsMinInput || car.nos <= kNitroLightsMinAmount) {
    showNitroLights(false);
    if (!fovRestored) {
      const FovRange normal = normalFov();
      m_camera.minFov = normal.min;
      m_camera.maxFov = normal.max;
      fovRestored = true;
      m_fovChanged = true;
    }
  }
}

void CarBehaviour::turboStep(const VehicleController& car) {
  if (!car.settings.useTurbo) return;
  const float boost = car.turboBoost() * car.settings.turboMultiplier;
  m_turboBoost = boost;
  if (AudioSource* sound = turboSound.get()) {
    sound->setVolume(std::clamp(car.turboBoost() / kMaxTurboBoost, 0.0f, 1.0f));
    if (!sound->isPlaying()) sound->play();
  }
}

int CarBehaviour::chooseBlowOffClip(VehicleBoost::BlowOff kind, int turboLevel, float rpm, int gear,
                                    int clipCount, Random& random) {
  if (kind == VehicleBoost::BlowOff::None || clipCount <= 0) return -1;
  if (kind == VehicleBoost::BlowOff::Nitro || turboLevel == 1) return 0;
  if (rpm <= kHighRevs) return -1;
  // Low gears always hiss the same; higher up the valve sounds different each time.
  return gear <= 1 ? 0 : random.range(0, clipCount);
}

void CarBehaviour::blowOff(VehicleBoost::BlowOff kind, const VehicleController& car) {
  AudioSource* sound = blowOffSound.get();
  if (!sound) return;
  // The turbo's valve does not hiss over a blow-off that is still sounding.
  if (kind == VehicleBoost::BlowOff::Turbo && (sound->isPlaying() || sound->oneShotCount() > 0))
    return;
  const int clip =
      chooseBlowOffClip(kind, TheManager::currentTurboLevel, car.rpm(), car.currentGear(),
                        static_cast<int>(blowOffClips.size()), engine().random());
  if (clip < 0) return;
  sound->playOneShot(blowOffClips[static_cast<std::size_t>(clip)]);
  blowTime = 0.0f;
}

}  // namespace cs
