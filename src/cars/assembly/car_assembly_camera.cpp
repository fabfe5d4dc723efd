#include "cars/assembly/car_assembly_camera.h"

#include "cars/current_car.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "state/the_manager.h"

namespace cs::car_assembly {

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

void followCar(GameObject&) {}

}  // namespace cs::car_assembly
