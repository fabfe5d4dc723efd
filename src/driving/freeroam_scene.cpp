/*
 * Builds the open-world scene in a fixed order: world data first, then the menu controller, then
 * the manager that links the two. The manager's creation step makes the car, which the menu
 * controller's start then receives. Registration hands the builder to the scene manager under the
 * name "Freeroam".
 */
#include "driving/freeroam_scene.h"

#include "driving/driving_scene_builder.h"
#include "driving/game_play_manager.h"
#include "driving/menu_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/render/light.h"
#include "platform/render/sky.h"

namespace cs {

void buildFreeroamScene(Engine& engine) {
  BuiltWorld world = buildWorldFromData(engine, "world/freeroam");
  MenuController& menu = addMenuController(engine);

  // The manager builds the car before the controller's creation step, which uses it.
  GameObject& managerObject = engine.createObject("GamePlayManager");
  auto& manager = managerObject.addComponent<GamePlayManager>();
  manager.layout = std::move(world.layout);
  manager.menu = &menu;
  manager.detailAreasParent = world.detailAreasParent;
  for (GameObject* a : world.detailAreas) manager.detailAreas.emplace_back(a);
  if (GameObject* sun = engine.find("Sun")) manager.directionalLight = sun->getComponent<Light>();
  if (GameObject* sky = engine.find("Sky")) manager.sky = sky->getComponent<Sky>();
  // Reads the references set above, so they must all be assigned first; a missing sun or sky is
  // tolerated.
  manager.create();

  startMenuController(engine, menu, manager.car.get());
}

void registerFreeroamScene(SceneManager& scenes) {
  scenes.registerScene("Freeroam", buildFreeroamScene);
}

}  // namespace cs
