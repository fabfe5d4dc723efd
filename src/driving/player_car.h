#pragma once

#include "driving/world_layout.h"

namespace cs {

class ChaseCamera;
class Engine;
class GameObject;
class GroundMaterialTable;
class MenuController;

/// The player's car for a driving scene, standing at `place`: the saved current car built by
/// the car assembly (car "010" becomes the current car on a first run), or, without car
/// content in the resources (the driving tests' own engines), the plain test car. The chase
/// camera is set up and becomes `TheManager::mainGamePlayCam`'s rig; the car reads its ground
/// grip from `grounds`, which must outlive it.
struct PlayerCar {
  GameObject* car = nullptr;
  ChaseCamera* chase = nullptr;
};
PlayerCar buildPlayerCar(Engine& engine, const WorldPlace& place,
                         const GroundMaterialTable& grounds, float farClip);

/// Puts the car at `place` (half a metre up), upright and at rest, the camera behind it. The
/// scene's `menu` (when given) treats it as a respawn: no jump is measured from the old place
/// until the car stands on its wheels again.
void putCarAt(GameObject& car, const WorldPlace& place, ChaseCamera* chase,
              MenuController* menu = nullptr);

/// The grip of the driving scenes' grounds: terrain textures (sand, grass, rock, dark sand)
/// and the dirt-road material.
void fillDrivingGrounds(GroundMaterialTable& grounds);

}  // namespace cs
