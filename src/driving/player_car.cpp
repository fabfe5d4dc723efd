/*
 * Puts the player's car and its chase camera into a driving scene, and can set the car down again
 * later. buildPlayerCar first refreshes the current car's record in TheManager, then tries the car
 * assembly, which hands its results back through the CurrentCar references. Whatever is still
 * missing after that is filled by the test car or a plain camera, and then camera, ground grip and
 * behaviour are wired to the car. putCarAt works on a finished car and goes through its controller
 * to the rigidbody.
 */
#include "driving/player_car.h"

#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/behaviour/car_behaviour.h"
#include "cars/current_car.h"
#include "cars/stock_car_properties.h"
#include "driving/menu_controller.h"
#include "driving/test_car_builder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/ground_material_table.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/car_prefs.h"
#include "state/first_run.h"
#include "state/the_manager.h"

namespace cs {

namespace {

std::string carPrefabPath(const std::string& id) {
  return "CarPrefabs/" + id + "_Car";
}

/// The saved current car when the car content knows it; otherwise car "010" becomes the
/// current car. Empty when there is no car content.
std::string drivableCarID(Resources& resources) {
  SaveStore& store = TheManager::store();
  const std::string saved = store.getString("CurrentCarID");
  // A saved ID whose prefab is not in the resources falls through to the first car.
  if (!saved.empty() && resources.has<StockCarProperties>(carPrefabPath(saved))) return saved;
  const auto first = resources.load<StockCarProperties>(carPrefabPath(kFirstCarID));
  if (!first) return {};
  if (!RunFirstRunSetup(store, *first)) {
    store.setString("CurrentCarID", kFirstCarID);
    SetCarPrefs(store, *first);
  }
  return kFirstCarID;
}

// Builds a camera rig for a car that came without one. The hood and cockpit mounts are children of
// the car, so they move with it, and they carry ChaseCamera's own mount names.
ChaseCamera* plainCamera(Engine& engine, GameObject& car) {
  GameObject& object = engine.createObject("ChaseCamera");
  auto& camera = object.addComponent<Camera>();
  auto& chase = object.addComponent<ChaseCamera>();
  chase.target = &car;
  const float distance = TheManager::currentCarProperties.stockCarViewDistance;
  // A view distance of zero or less counts as not given and becomes 5.5; a record with 6.2 keeps
  // 6.2.
  chase.distance = distance > 0.0f ? distance : 5.5f;
  chase.height = 2.2f;
  chase.lookAtHeight = 1.1f;
  TheManager::mainGamePlayCam = &camera;
  GameObject& hood = engine.createObject(ChaseCamera::kHoodMountName, &car);
  hood.transform().setLocalPosition({0.0f, 1.05f, 0.9f});
  GameObject& cockpit = engine.createObject(ChaseCamera::kCockpitMountName, &car);
  cockpit.transform().setLocalPosition({-0.36f, 1.12f, -0.25f});
  return &chase;
}

}  // namespace

void putCarAt(GameObject& car, const WorldPlace& place, ChaseCamera* chase, MenuController* menu) {
  auto* controller = car.getComponent<VehicleController>();
  Rigidbody* body = controller ? controller->rigidbody() : nullptr;
  // Leaving here, before the menu is touched, means no respawn is announced for a car that cannot
  // be moved.
  if (!body) return;
  if (menu) {
    menu->FinishedScore();
    menu->restartingCar = true;
  }
  // Only the yaw is carried over, so a rolled car comes back upright; a place at height 2.0 puts
  // the body at 2.5.
  body->teleport(place.position + Vec3(0.0f, 0.5f, 0.0f),
                 quatFromEulerDegrees({0.0f, place.yaw, 0.0f}));
  body->setVelocity(Vec3(0.0f));
  body->setAngularVelocity(Vec3(0.0f));
  for (WheelCollider* wheel : controller->wheels()) wheel->setAngularVelocity(0.0f);
  if (chase) chase->snap();
  if (menu) menu->FadeInAfterPutBack();
}

void fillDrivingGrounds(GroundMaterialTable& grounds) {
  // The entries carry no key, so their position ties them to the terrain's textures.
  grounds.terrainTextures = {
      {0.85f, 0.8f, 0.0f}, {0.8f, 0.75f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.85f, 0.8f, 0.0f}};
  grounds.materials = {{&PhysicsMaterial::dirtRoad(), {0.85f, 0.8f, 0.0f}}};
}

PlayerCar buildPlayerCar(Engine& engine, const WorldPlace& place,
                         const GroundMaterialTable& grounds, float farClip) {
  // The ID has to be set before the record is looked up by it. A missing record becomes a default
  // one, so no earlier car's properties remain.
  if (TheManager::currentCarID.empty()) TheManager::currentCarID = kFirstCarID;
  TheManager::currentCarProperties = TheManager::currentCarRecord().value_or(StockCarProperties{});
  PlayerCar out;
  // Called for its effect as well as its result: it may write the first car into the save store
  // before the assembly runs.
  if (!drivableCarID(engine.resources()).empty()) {
    GameObject& start = engine.createObject("CarStartPosition");
    start.transform().setPosition(place.position);
    start.transform().setEulerAngles({0.0f, place.yaw, 0.0f});
    CarAssembly::CreateCarForGamePlay(start);
    out.car = CurrentCar::carObject.get();
    GameObject* rig = CurrentCar::chaseCamera.get();
    out.chase = rig ? rig->getComponent<ChaseCamera>() : nullptr;
  }
  if (!out.car) {
    TestCarDesc desc;
    desc.position = place.position + Vec3(0.0f, 0.4f, 0.0f);
    desc.yawDegrees = place.yaw;
    out.car = &buildTestCar(engine, desc);
  }
  out.car->setTag("Player");
  if (!out.chase) out.chase = plainCamera(engine, *out.car);
  if (GameObject* rig = &out.chase->gameObject())
    if (Camera* camera = rig->getComponentInChildren<Camera>(true)) {
      camera->farClip = farClip;
      TheManager::mainGamePlayCam = camera;
    }
  // These defaults come from the rig in use, so they are read only once the rig has been chosen.
  MenuController::defMinFOV = out.chase->minFOV;
  MenuController::defMaxFOV = out.chase->maxFOV;
  out.chase->snap();
  if (auto* controller = out.car->getComponent<VehicleController>())
    controller->groundMaterials = &grounds;
  if (auto* behaviour = out.car->getComponent<CarBehaviour>()) behaviour->chaseCamera = out.chase;
  return out;
}

}  // namespace cs
