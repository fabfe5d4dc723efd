#include "cars/assembly/car_assembly_camera.h"

#include "cars/car_keeper.h"
#include "cars/current_car.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/vehicle/chase_camera.h"
#include "state/the_manager.h"

namespace cs::car_assembly {
namespace {

// How the saved view-distance setting stretches the chase camera: at the setting 1.0 the car's
// distance grows by 19.5 % and the camera's height by 0.6 %.
constexpr float kDistanceBase = 0.87f, kDistanceGain = 1.5f;
constexpr float kHeightBase = 0.97f, kHeightGain = 0.2f;

}  // namespace

bool instantiateChaseCamera(Engine& engine) {
  if (!engine.resources().has<Prefab>("ChaseCamera")) return false;
  GameObject* rig = engine.instantiate("ChaseCamera");
  if (!rig) return false;
  CurrentCar::chaseCamera = rig;
  Camera* camera = rig->getComponentInChildren<Camera>(true);
  TheManager::mainGamePlayCam = camera;
  CurrentCar::cameraPosition = camera ? &camera->gameObject() : rig;
  return true;
}

void followCar(GameObject& c) {
  GameObject* rig = CurrentCar::chaseCamera.get();
  ChaseCamera* chase = rig ? rig->getComponent<ChaseCamera>() : nullptr;
  if (!chase) return;
  // The camera follows the point "c"; it trails the car's body itself, whose drawn pose is
  // interpolated between physics steps, and looks at c's height so it never judders.
  GameObject* car = c.parent() ? c.parent() : &c;
  chase->target = car;
  chase->lookAtHeight = c.transform().localPosition().y;
  if (const CarKeeper* keeper = car->getComponent<CarKeeper>()) {
    chase->hoodMount = keeper->hoodCameraTransform;
    chase->cockpitMount = keeper->insideCameraTransform;
  }
  const float multiplier = TheManager::store().getFloat("CarViewDistanceMultiplier");
  chase->distance = TheManager::currentCarProperties.stockCarViewDistance *
                    ((multiplier - kDistanceBase) * kDistanceGain + 1.0f);
  chase->height *= (multiplier - kHeightBase) * kHeightGain + 1.0f;
  chase->snap();
}

}  // namespace cs::car_assembly
