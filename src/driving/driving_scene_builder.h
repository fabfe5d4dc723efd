#pragma once

#include <string>
#include <vector>

#include "driving/world_layout.h"

namespace cs {

class Engine;
class GameObject;
class MenuController;

/// What the world's generators made of a region's data folder.
struct BuiltWorld {
  WorldLayout layout;
  GameObject* detailAreasParent = nullptr;
  std::vector<GameObject*> detailAreas;
};

/// Sky, ground, city, grounds and triggers of the region in `folder` (below assets/), the
/// static geometry batched; the cash layouts registered as "CashParents/<n>".
BuiltWorld buildWorldFromData(Engine& engine, const std::string& folder);

/// The scene's controller object: `MenuController` and the scene's `DrivingSceneContext`.
MenuController& addMenuController(Engine& engine);

/// Once the car is built: its `CarCollision`, the controller hearing its events, the HUD, and
/// the controller's creation step.
void startMenuController(Engine& engine, MenuController& menu, GameObject* car);

}  // namespace cs
