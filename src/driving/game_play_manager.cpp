#include "driving/game_play_manager.h"

#include <string>

#include "driving/menu_controller.h"
#include "driving/player_car.h"
#include "driving/trigger_markers.h"
#include "driving/world_builder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/render/sky.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/the_manager.h"

namespace cs {

namespace {
constexpr int kCashLayouts = 5;
/// A car below the world's floor or outside its bounds this long is put back.
constexpr float kOutOfBoundsSeconds = 0.5f;
/// Metres the camera sees at night, whatever the graphics level.
constexpr float kNightFarClip = 250.0f;
}  // namespace

void GamePlayManager::create() {
  for (GameObject* o : engine().findWithTag(world::kNightObjectTag)) nightObjects.emplace_back(o);
  // Detail areas show their props only while the car is inside.
  SetActiveAllDetailAreas(false);
  TheManager::menu = false;
  TheManager::driftExtremeMode = false;
  TheManager::driftMode = false;
  engine().time().setTimeScale(1.0f);

  fillDrivingGrounds(grounds);
  const PlayerCar player = buildPlayerCar(engine(), layout.start, grounds, 400.0f);
  car = player.car;
  chaseCamera = player.chase;

  TheManager::RefillNOSTank();
  // One of the five cash layouts, chosen uniformly.
  cashLayoutIndex = engine().random().range(0, kCashLayouts);
  cashParent = engine().instantiate("CashParents/" + std::to_string(cashLayoutIndex));

  applyGraphicsLevel();
  if (MenuController* m = menu.get()) {
    m->gpm = this;
    if (Camera* camera = TheManager::mainGamePlayCam.get()) m->defaultCameraFar = camera->farClip;
  }
}

void GamePlayManager::applyGraphicsLevel() {
  // The level the picture is drawn at: a game started at a given level (the command line, a
  // benchmark) would otherwise draw one level and clip and shade the world for another.
  const Renderer* renderer = engine().service<Renderer>();
  const int level = renderer ? renderer->graphicsLevel() : TheManager::currentGraphicsLevel();
  Camera* camera = TheManager::mainGamePlayCam.get();
  if (camera) camera->farClip = level <= 0 ? 250.0f : level == 1 ? 350.0f : 400.0f;
  if (Light* sun = directionalLight.get()) sun->shadows = level > 0;
}

void GamePlayManager::start() {
  Sky* s = sky.get();
  if (!s) return;
  // An hour of exactly 0 is a game that came here without the garage setting the clock.
  s->setHour(TheManager::theGameHour != 0.0f ? TheManager::theGameHour : layout.hour);
  s->hoursPerSecond = kSkyHoursPerSecond;
  nightTime = s->isNight();
  if (nightTime)
    applyNightLook();
  else
    applyDayLook();
}

float GamePlayManager::hour() const {
  const Sky* s = sky.get();
  return s ? s->hour() : -1.0f;
}

void GamePlayManager::applyDayLook() {
  applyGraphicsLevel();
  world::setNightLook(false);
  for (const Ref<GameObject>& o : nightObjects)
    if (GameObject* g = o.get()) g->setActive(false);  // one destroyed meanwhile is skipped
}

void GamePlayManager::applyNightLook() {
  if (Camera* camera = TheManager::mainGamePlayCam.get()) camera->farClip = kNightFarClip;
  if (Light* sun = directionalLight.get()) sun->shadows = false;
  world::setNightLook(true);
  for (const Ref<GameObject>& o : nightObjects)
    if (GameObject* g = o.get()) g->setActive(true);
}

void GamePlayManager::SetActiveAllDetailAreas(bool active) {
  for (const Ref<GameObject>& area : detailAreas) {
    GameObject* a = area.get();
    if (a && !a->children().empty()) a->children().front()->setActive(active);
  }
}

void GamePlayManager::PutCarBackOnTheRoad() {
  if (GameObject* c = car.get())
    putCarAt(*c, layout.nearestRestart(c->transform().position()), chaseCamera.get(), menu.get());
}

void GamePlayManager::update() {
  if (const Sky* s = sky.get()) {
    const bool night = s->isNight();
    if (night && !nightTime) {
      applyNightLook();
      nightTime = true;
    } else if (!night && nightTime) {
      applyDayLook();
      nightTime = false;
    }
  }
  GameObject* c = car.get();
  if (!c) return;
  if (layout.contains(c->transform().position())) {
    m_outOfBoundsSeconds = 0.0f;
    return;
  }
  m_outOfBoundsSeconds += engine().time().delta();
  if (m_outOfBoundsSeconds < kOutOfBoundsSeconds) return;
  m_outOfBoundsSeconds = 0.0f;
  PutCarBackOnTheRoad();
}

}  // namespace cs
