#pragma once

#include <array>
#include <memory>

namespace cs {

class Engine;
class GameObject;
class Material;
struct RaceTrackData;
struct TrackLayout;

/// Grandstands where the track file places them and trees scattered over the grass away from
/// the track (seeded, so every run grows the same wood), each kind merged into one mesh.
void buildTrackScenery(Engine& engine, GameObject& parent, const TrackLayout& layout,
                       const RaceTrackData& data);

/// The gantry over the start line with its three lamps, which share one glowing material.
struct StartGantry {
  std::array<GameObject*, 3> lamps{};
  std::shared_ptr<Material> lampMaterial;
};
StartGantry buildStartGantry(Engine& engine, const TrackLayout& layout);

}  // namespace cs
