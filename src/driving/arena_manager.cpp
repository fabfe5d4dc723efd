/*
 * Builds the player's car on a small map, then watches it on every update: a car that stays
 * outside the layout's bounds for half a second goes back to the nearest restart point. `create`
 * reads `layout`, so the layout has to be filled in first.
 */
#include "driving/arena_manager.h"

#include "driving/menu_controller.h"
#include "driving/player_car.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/vehicle/chase_camera.h"
#include "state/the_manager.h"

namespace cs {

void ArenaManager::create() {
  TheManager::menu = false;
  engine().time().setTimeScale(1.0f);
  fillDrivingGrounds(grounds);
  const PlayerCar player = buildPlayerCar(engine(), layout.start, grounds, 400.0f);
  car = player.car;
  chaseCamera = player.chase;
}

void ArenaManager::update() {
  GameObject* c = car.get();
  if (!c) return;
  if (layout.contains(c->transform().position())) {
    // Being inside clears the count, so two trips outside of 0.3 s each never add up to a reset.
    m_outSeconds = 0.0f;
    return;
  }
  m_outSeconds += engine().time().delta();
  if (m_outSeconds < 0.5f) return;
  m_outSeconds = 0.0f;
  putCarAt(*c, layout.nearestRestart(c->transform().position()), chaseCamera.get(),
           TheManager::menuController.get());
}

}  // namespace cs
