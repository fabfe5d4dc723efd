/*
 * Has `CarAssembly` build the menu car on awake, then takes its reference and name from
 * `CurrentCar::carPartsSimple`, which may be empty.
 */
#include "cars/assembly/performance_manager.h"

#include "cars/assembly/car_assembly.h"
#include "cars/current_car.h"
#include "platform/core/game_object.h"

namespace cs {

void PerformanceManager::awake() {
  GameObject* position = carPosition.get();
  if (!position) return;
  CarAssembly::CreateCarForMenu(*position, true);
  car = CurrentCar::carPartsSimple;
  if (GameObject* parts = car.get()) currentPartsName = parts->name();
}

}  // namespace cs
