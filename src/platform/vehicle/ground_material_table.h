#pragma once

#include <vector>

#include "platform/physics/raycast_hit.h"

namespace cs {

struct PhysicsMaterial;

/// How a kind of ground treats tyres: multipliers on a wheel's forward and sideways friction
/// curves, and a rolling resistance that sand or grass adds.
struct GroundFriction {
  float forwardGrip = 1.0f;        ///< >= 0, multiplies the forward curve's stiffness
  float sidewaysGrip = 1.0f;       ///< >= 0, multiplies the sideways curve's stiffness
  float rollingResistance = 0.0f;  ///< N·m per newton of load, braking a rolling wheel
};

/// The vehicle package's ground settings: friction per physics material, and per terrain
/// texture for terrain ground. Not owned by the wheels that point at it.
class GroundMaterialTable {
 public:
  struct Entry {
    const PhysicsMaterial* material = nullptr;  ///< compared by address
    GroundFriction friction;
  };
  std::vector<Entry> materials;
  /// By terrain texture index: on a terrain, the first texture above half weight decides (the
  /// heaviest one when none is), when this list has an entry for it.
  std::vector<GroundFriction> terrainTextures;

  /// The friction of the ground under a hit: terrain texture, then material entry, then a
  /// default from the material's own friction (relative to asphalt, 1.0).
  GroundFriction lookup(const PhysicsMaterial* material, const TextureMix& mix) const;
  /// Index of the terrain texture that decides at a point, or -1.
  static int decidingTexture(const TextureMix& mix);
};

}  // namespace cs
