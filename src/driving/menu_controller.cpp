#include "driving/menu_controller.h"

#include "cars/behaviour/car_behaviour.h"
#include "platform/ui/widget.h"
#include "state/the_manager.h"

namespace cs {

void MenuController::awake() {
  TheManager::menuController = this;
}

void MenuController::onDestroy() {
  stopListening();
  if (TheManager::menuController == this) TheManager::menuController = nullptr;
}

void MenuController::listenTo(CarBehaviour& car) {
  stopListening();
  m_car = &car;
  m_crashConnection =
      car.events.crashed.connect([this](float intensity) { CrashedCar(intensity); });
  m_shiftConnection = car.events.shiftStarted.connect([this](int) {
    if (Widget* triangle = gearTriangle.get()) triangle->setColor(gearTriangleShiftingColor);
  });
  m_gearConnection = car.events.gearChanged.connect([this](int, int) {
    if (Widget* triangle = gearTriangle.get()) triangle->setColor(gearTriangleColor);
  });
}

void MenuController::stopListening() {
  if (CarBehaviour* car = m_car.get()) {
    car->events.crashed.disconnect(m_crashConnection);
    car->events.shiftStarted.disconnect(m_shiftConnection);
    car->events.gearChanged.disconnect(m_gearConnection);
  }
  m_car.reset();
}

void MenuController::CrashedCar(float intensity) {
  ++m_crashCount;
  m_lastCrashIntensity = intensity;
  crashed.emit(intensity);
}

}  // namespace cs
