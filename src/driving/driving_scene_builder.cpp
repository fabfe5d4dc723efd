/*
 * Builds a driving scene in three steps that callers run in order: the world from a data folder,
 * the controller object, and the controller's start once the car exists. The car is built between
 * the last two by the caller, and may be null.
 */
#include "driving/driving_scene_builder.h"

#include "cars/behaviour/car_behaviour.h"
#include "driving/car_collision.h"
#include "driving/freeroam_hud.h"
#include "driving/menu_controller.h"
#include "driving/world_builder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_material.h"
#include "state/driving_scene_context.h"

namespace cs {

BuiltWorld buildWorldFromData(Engine& engine, const std::string& folder) {
  world::forgetSurfaces();
  BuiltWorld out;
  out.layout = loadWorldLayout(engine.resources(), folder);
  // Refers to the copy inside `out`, so the generators below read the same layout the caller
  // receives.
  const WorldLayout& layout = out.layout;
  world::buildSky(engine, layout, layout.hour);
  GameObject& worldRoot = engine.createObject("World");
  StaticGeometry geometry;
  world::buildGround(engine, worldRoot, geometry, layout);
  world::buildCity(engine, worldRoot, geometry, layout);
  world::buildGrounds(engine, worldRoot, geometry, layout);
  out.detailAreasParent = &engine.createObject("DetailAreas");
  out.detailAreas = world::buildTriggers(engine, *out.detailAreasParent, geometry, layout);
  world::buildPowerUps(engine, engine.createObject("PowerUps", &worldRoot), geometry, layout);
  GameObject& statics = engine.createObject("StaticGeometry", &worldRoot);
  // Flushed after the last generator that receives `geometry`, since anything added later would
  // miss this batch.
  geometry.flush(engine, statics);
  world::registerCashLayouts(engine, layout);
  return out;
}

MenuController& addMenuController(Engine& engine) {
  GameObject& menuObject = engine.createObject("MenuController");
  auto& menu = menuObject.addComponent<MenuController>();
  auto& context = menuObject.addComponent<DrivingSceneContext>();
  context.dirtRoadMaterial = &PhysicsMaterial::dirtRoad();
  return menu;
}

// A null car skips only the collision and event wiring; the HUD and the creation step still run.
// `carCollision` and the HUD are in place before `createDrivingScene`, which therefore comes last.
void startMenuController(Engine& engine, MenuController& menu, GameObject* car) {
  // The context was added by `addMenuController` on the same object; a controller made another way
  // may lack it, and then the default field-of-view limits are not copied.
  if (auto* context = menu.gameObject().getComponent<DrivingSceneContext>()) {
    context->defaultMinFov = MenuController::defMinFOV;
    context->defaultMaxFov = MenuController::defMaxFOV;
  }
  if (car) {
    menu.carCollision = &car->addComponent<CarCollision>();
    if (auto* behaviour = car->getComponent<CarBehaviour>()) menu.listenTo(*behaviour);
  }
  buildFreeroamHud(engine, menu);
  menu.createDrivingScene();
}

}  // namespace cs
