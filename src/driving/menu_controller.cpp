#include "driving/menu_controller.h"

#include "state/the_manager.h"

namespace cs {

void MenuController::awake() {
  TheManager::menuController = this;
}

void MenuController::onDestroy() {
  if (TheManager::menuController == this) TheManager::menuController = nullptr;
}

void MenuController::CrashedCar(float intensity) {
  ++m_crashCount;
  m_lastCrashIntensity = intensity;
  crashed.emit(intensity);
}

}  // namespace cs
