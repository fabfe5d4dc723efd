#include "driving/freeroam_scene.h"

#include <vector>
#include "cars/behaviour/car_behaviour.h"
#include "driving/car_collision.h"
#include "driving/freeroam_hud.h"
#include "driving/game_play_manager.h"
#include "driving/menu_controller.h"
#include "driving/world_builder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/physics_material.h"
#include "platform/render/light.h"
#include "state/driving_scene_context.h"

namespace cs {

void buildFreeroamScene(Engine& engine) {
  world::forgetSurfaces();
  const WorldLayout layout = loadWorldLayout(engine.resources(), "world/freeroam");

  GameObject& details = engine.createObject("DetailAreas");
  std::vector<GameObject*> areas;
  world::buildSky(engine, layout, layout.hour);
  GameObject& worldRoot = engine.createObject("World");
  StaticGeometry geometry;
  world::buildGround(engine, worldRoot, geometry, layout);
  world::buildCity(engine, worldRoot, geometry, layout);
  world::buildGrounds(engine, worldRoot, geometry, layout);
  areas = world::buildTriggers(engine, details, geometry, layout);
  GameObject& statics = engine.createObject("StaticGeometry", &worldRoot);
  geometry.flush(engine, statics);
  world::registerCashLayouts(engine, layout);

  // The manager builds the car before the controller wakes.
  GameObject& menuObject = engine.createObject("MenuController");
  auto& menu = menuObject.addComponent<MenuController>();
  auto& context = menuObject.addComponent<DrivingSceneContext>();
  context.dirtRoadMaterial = &PhysicsMaterial::dirtRoad();

  GameObject& managerObject = engine.createObject("GamePlayManager");
  auto& manager = managerObject.addComponent<GamePlayManager>();
  manager.layout = layout;
  manager.menu = &menu;
  manager.detailAreasParent = &details;
  for (GameObject* a : areas) manager.detailAreas.emplace_back(a);
  if (GameObject* sun = engine.find("Sun")) manager.directionalLight = sun->getComponent<Light>();
  manager.create();

  context.defaultMinFov = MenuController::defMinFOV;
  context.defaultMaxFov = MenuController::defMaxFOV;
  if (GameObject* car = manager.car.get()) {
    menu.carCollision = &car->addComponent<CarCollision>();
    if (auto* behaviour = car->getComponent<CarBehaviour>()) menu.listenTo(*behaviour);
  }
  buildFreeroamHud(engine, menu);
  menu.createDrivingScene();
}

void registerFreeroamScene(SceneManager& scenes) {
  scenes.registerScene("Freeroam", buildFreeroamScene);
}

}  // namespace cs
