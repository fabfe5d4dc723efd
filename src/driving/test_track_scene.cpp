#include "driving/test_track_scene.h"

#include "cars/behaviour/car_behaviour.h"
#include "driving/menu_controller.h"
#include "driving/test_car_builder.h"
#include "driving/test_track.h"
#include "driving/test_track_parts.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/physics_material.h"
#include "platform/render/camera.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

namespace {

constexpr float kCameraHeight = 2.5f;
constexpr float kCameraDistanceFactor = 1.15f;  // a little farther back than the garage's view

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
  menu.dirtRoadMaterial = &PhysicsMaterial::dirtRoad();

  GameObject& trackObject = engine.createObject("TestTrack");
  auto& track = trackObject.addComponent<TestTrack>();

  TestCarDesc carDesc;
  carDesc.position = track.spawnPosition;
  GameObject& car = buildTestCar(engine, carDesc);
  auto* controller = car.getComponent<VehicleController>();
  controller->groundMaterials = &track.grounds;
  track.car = &car;

  ChaseCamera& chase = buildCamera(engine, car);
  track.chaseCamera = &chase;
  car.getComponent<CarBehaviour>()->chaseCamera = &chase;

  buildTestTrackControls(engine, track, menu);
  TheManager::RefillNOSTank();
}

void registerTestTrackScene(SceneManager& scenes) {
  scenes.registerScene("TestTrack", buildTestTrackScene);
}

}  // namespace cs
