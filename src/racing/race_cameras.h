#pragma once

#include <vector>

namespace cs {

class Engine;
class GameObject;
class UiManager;
struct RaceWorld;

/// The race's cameras around the player's car: the ones the camera button cycles through
/// (chase, "Driver Camera" in the cockpit, trackside, aerial, mouse orbit, free fly), the grid
/// dolly that opens the race, the final screen's camera, the minimap and the rear-view mirror.
/// Registers them with the race control.
struct RaceCameras {
  std::vector<GameObject*> cycle;
  GameObject* dolly = nullptr;
  GameObject* finalCam = nullptr;
  GameObject* minimap = nullptr;
  GameObject* mirror = nullptr;
};

/// `withDolly`: open on the dolly shot (the lamps wait for it); otherwise on the chase camera.
RaceCameras buildRaceCameras(Engine& engine, RaceWorld& race, UiManager& ui, bool withDolly);

}  // namespace cs
