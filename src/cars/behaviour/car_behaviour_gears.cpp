// Gear changes on the HUD and the lamps: the gear indicator shows the shift, reverse lights the
// reverse lamps and the brake glow.
#include "cars/behaviour/car_behaviour.h"
#include "driving/menu_controller.h"
#include "platform/ui/widget.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

namespace {
constexpr float kLightsOffBelowSpeed = 10.0f;  // km/h
constexpr float kReverseGlow = 1.0f;
}  // namespace

void CarBehaviour::shiftStarted(int /*gear*/) {
  const MenuController* menu = TheManager::menuController.get();
  if (!menu) return;
  if (Widget* triangle = menu->gearTriangle.get())
    triangle->setColor(menu->gearTriangleShiftingColor);
}

void CarBehaviour::gearEngaged(int /*from*/, int to) {
  if (const MenuController* menu = TheManager::menuController.get())
    if (Widget* triangle = menu->gearTriangle.get()) triangle->setColor(menu->gearTriangleColor);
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
