#include "driving/test_track_scene.h"

#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/behaviour/car_behaviour.h"
#include "cars/current_car.h"
#include "cars/stock_car_properties.h"
#include "driving/menu_controller.h"
#include "driving/test_car_builder.h"
#include "driving/test_track.h"
#include "driving/test_track_parts.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/physics_material.h"
#include "platform/render/camera.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/car_prefs.h"
#include "state/driving_scene_context.h"
#include "state/first_run.h"
#include "state/the_manager.h"

namespace cs {

namespace {

constexpr float kCameraHeight = 2.5f;
constexpr float kCameraDistanceFactor = 1.15f;  // a little farther back than the garage's view

std::string carPrefabPath(const std::string& id) {
  return "CarPrefabs/" + id + "_Car";
}

/// The saved current car when the car content knows it; otherwise car "010" becomes the
/// current car (a first run gets its whole first-run setup). A fallback never resets what the
/// player made of car "010": its initial keys are written only when it has none. Empty when
/// there is no car content.
std::string drivableCarID(Resources& resources) {
  SaveStore& store = TheManager::store();
  const std::string saved = store.getString("CurrentCarID");
  if (!saved.empty() && resources.has<StockCarProperties>(carPrefabPath(saved))) return saved;
  const auto first = resources.load<StockCarProperties>(carPrefabPath(kFirstCarID));
  if (!first) return {};
  if (RunFirstRunSetup(store, *first)) return kFirstCarID;
  if (!saved.empty())
    Log::error("No car \"" + saved + "\" in the catalogue; driving car " + kFirstCarID);
  SaveTransaction transaction(store);
  store.setString("CurrentCarID", kFirstCarID);
  if (!HasCarPrefs(store, kFirstCarID)) SetCarPrefs(store, *first);
  transaction.commit();
  return kFirstCarID;
}

/// The current car as the game builds it (paint, rims, parts, performance), standing on the
/// track's start; null when the car content has no such car.
GameObject* buildAssembledCar(Engine& engine, TestTrack& track) {
  if (drivableCarID(engine.resources()).empty()) return nullptr;
  // The assembled car's origin is at its wheels' contact patches.
  track.spawnPosition = {0.0f, 0.05f, 0.0f};
  GameObject& start = engine.createObject("CarPosition");
  start.transform().setPosition(track.spawnPosition);
  start.transform().setEulerAngles({0.0f, track.spawnYawDegrees, 0.0f});
  CarAssembly::CreateCarForGamePlay(start);
  GameObject* car = CurrentCar::carObject.get();
  if (car) car->setTag("Player");
  return car;
}

/// The chase camera the assembly built for the car, set up the way the track views it.
ChaseCamera* adoptAssembledCamera() {
  GameObject* rig = CurrentCar::chaseCamera.get();
  ChaseCamera* chase = rig ? rig->getComponent<ChaseCamera>() : nullptr;
  if (!chase) return nullptr;
  chase->distance *= kCameraDistanceFactor;
  chase->height = kCameraHeight;
  if (Camera* camera = rig->getComponentInChildren<Camera>(true)) camera->farClip = 700.0f;
  MenuController::defMinFOV = chase->minFOV;
  MenuController::defMaxFOV = chase->maxFOV;
  chase->snap();
  return chase;
}

ChaseCamera& buildCamera(Engine& engine, GameObject& car) {
  GameObject& object = engine.createObject("ChaseCamera");
  auto& camera = object.addComponent<Camera>();
  camera.farClip = 700.0f;
  auto& chase = object.addComponent<ChaseCamera>();
  chase.target = &car;
  const float distance = TheManager::currentCarProperties.stockCarViewDistance;
  chase.distance = (distance > 0.0f ? distance : 5.5f) * kCameraDistanceFactor;
  chase.height = kCameraHeight;
  chase.lookAtHeight = 1.1f;
  MenuController::defMinFOV = chase.minFOV;
  MenuController::defMaxFOV = chase.maxFOV;
  TheManager::mainGamePlayCam = &camera;
  // Hood and cockpit views for the camera key.
  GameObject& hood = engine.createObject(ChaseCamera::kHoodMountName, &car);
  hood.transform().setLocalPosition({0.0f, 1.05f, 0.9f});
  GameObject& cockpit = engine.createObject(ChaseCamera::kCockpitMountName, &car);
  cockpit.transform().setLocalPosition({-0.36f, 1.12f, -0.25f});
  return chase;
}

}  // namespace

void buildTestTrackScene(Engine& engine) {
  TheManager::menu = false;
  TheManager::driftMode = false;
  TheManager::driftExtremeMode = false;
  engine.time().setTimeScale(1.0f);
  if (TheManager::currentCarID.empty()) TheManager::currentCarID = "010";
  TheManager::currentCarProperties = TheManager::currentCarRecord().value_or(StockCarProperties{});

  buildTestTrackGround(engine);

  GameObject& menuObject = engine.createObject("MenuController");
  auto& menu = menuObject.addComponent<MenuController>();
  auto& scene = menuObject.addComponent<DrivingSceneContext>();
  scene.dirtRoadMaterial = &PhysicsMaterial::dirtRoad();

  GameObject& trackObject = engine.createObject("TestTrack");
  auto& track = trackObject.addComponent<TestTrack>();

  GameObject* car = buildAssembledCar(engine, track);
  ChaseCamera* chase = car ? adoptAssembledCamera() : nullptr;
  if (!car) {
    // Without the car content (the driving tests' own engines) the plain test car drives.
    TestCarDesc carDesc;
    carDesc.position = track.spawnPosition;
    car = &buildTestCar(engine, carDesc);
  }
  if (!chase) chase = &buildCamera(engine, *car);
  scene.defaultMinFov = MenuController::defMinFOV;
  scene.defaultMaxFov = MenuController::defMaxFOV;
  if (auto* controller = car->getComponent<VehicleController>())
    controller->groundMaterials = &track.grounds;
  track.car = car;
  track.chaseCamera = chase;
  if (auto* behaviour = car->getComponent<CarBehaviour>()) {
    behaviour->chaseCamera = chase;
    menu.listenTo(*behaviour);
  }

  buildTestTrackControls(engine, track, menu);
  TheManager::RefillNOSTank();
}

void registerTestTrackScene(SceneManager& scenes) {
  scenes.registerScene("TestTrack", buildTestTrackScene);
}

}  // namespace cs
