/*
 * Registers two arena scenes that share one build sequence and differ only in their data folder.
 * World data comes first, then the controller object, then the manager that builds the car, and
 * last the controller's start step, which takes that car.
 */
#include "driving/arena_scenes.h"

#include <string>

#include "driving/arena_manager.h"
#include "driving/driving_scene_builder.h"
#include "driving/menu_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"

namespace cs {

namespace {

void buildArena(Engine& engine, const std::string& folder) {
  BuiltWorld world = buildWorldFromData(engine, folder);
  MenuController& menu = addMenuController(engine);
  GameObject& managerObject = engine.createObject("ArenaManager");
  auto& manager = managerObject.addComponent<ArenaManager>();
  // The layout moves in before `create`, which places the car at `layout.start`; `world.layout`
  // must not be read after this.
  manager.layout = std::move(world.layout);
  manager.create();
  startMenuController(engine, menu, manager.car.get());
}

}  // namespace

void registerArenaScenes(SceneManager& scenes) {
  scenes.registerScene("DriftArena", [](Engine& e) { buildArena(e, "world/drift_arena"); });
  scenes.registerScene("StuntArena", [](Engine& e) { buildArena(e, "world/stunt_arena"); });
}

}  // namespace cs
