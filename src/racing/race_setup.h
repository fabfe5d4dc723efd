#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "racing/race_car_builder.h"
#include "racing/track_layout.h"

namespace cs {

class AiControl;
class Engine;
class GameObject;
class TrackManager;
class UiManager;
class WaypointManager;
struct RaceTrackData;

/// One car of the field: how it looks and whether an AI drives it.
struct RaceEntrant {
  RaceCarDesc car;
  bool aiDriven = true;
};

/// The race without its screen: route, solid track, the cars on the grid with their trackers
/// and drivers, and the race control. The scene adds the track's looks, the HUD and the cameras
/// on top; the tests and the benchmark run this alone.
struct RaceWorld {
  WaypointManager* route = nullptr;
  std::shared_ptr<const TrackLayout> layout;  ///< shared with the AI drivers
  std::vector<GameObject*> cars;              ///< element 0 the player's
  std::vector<TrackManager*> trackers;
  std::vector<AiControl*> drivers;  ///< null where the player drives
  UiManager* ui = nullptr;
};

/// Builds the race on `track` with `field` on the grid (element 0 the player's car); the AI's
/// noise offsets come from `seed`, so the same seed drives the same race.
RaceWorld buildRaceWorld(Engine& engine, const RaceTrackData& track, std::vector<RaceEntrant> field,
                         uint32_t seed);

/// Where grid slot `slot` (0 at the front) stands: its position and heading in degrees.
void gridSlot(const TrackLayout& layout, WaypointManager& route, const RaceTrackData& track,
              int slot, Vec3& position, float& yawDegrees);

/// Puts a car back on the route at its tracker's progress, at rest, facing along the route.
void putBackOnRoute(WaypointManager& route, TrackManager& tracker, GameObject& car);

/// The AI's settings for this game's tracks (the tracker's look-ahead and the driver's caution).
void tuneAiDriver(AiControl& driver, TrackManager& tracker);

}  // namespace cs
