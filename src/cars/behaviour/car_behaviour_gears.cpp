// Gear changes on the lamps: reverse lights the reverse lamps and the brake glow. The HUD hears
// the shift through the car's events.
#include "cars/behaviour/car_behaviour.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

namespace {
constexpr float kLightsOffBelowSpeed = 10.0f;  // km/h
constexpr float kReverseGlow = 1.0f;
}  // namespace

void CarBehaviour::shiftStarted(int gear) {
  events.shiftStarted.emit(gear);
}

void CarBehaviour::gearEngaged(int /*from*/, int to) {
  const VehicleController* car = m_car.get();
  if (to < 0) {
    TheManager::SetActiveLensFlares(true);
    TheManager::SetBrakeMaterial(kReverseGlow);
  } else if (car && car->speed() < kLightsOffBelowSpeed) {
    TheManager::SetActiveLensFlares(false);
    TheManager::SetBrakeMaterial(TheManager::brakeLightsOnDefaultEmmision);
  }
}

}  // namespace cs
