#pragma once

#include <string>

#include "platform/core/math.h"

namespace cs {

class Engine;
class GameObject;
struct CarCatalogEntry;

/// One car of the race: a catalogue car's menu model in a paint of its own (or a plain box when
/// `car` is null: the tests' cars), a rigidbody with a box collider, four wheel colliders and a
/// `CarEngine` tuned for the race. The driver (`AiControl` or `CarControl`) is added by the
/// scene.
struct RaceCarDesc {
  const CarCatalogEntry* car = nullptr;
  Color paint{0.8f, 0.1f, 0.1f, 1.0f};
  std::string name = "RaceCar";
  Vec3 position{0.0f};
  float yawDegrees = 0.0f;
  bool isPlayer = false;
};

/// The child of a catalogue car at the driver's eye.
inline constexpr const char* kCockpitMountName = "CockpitMount";

/// Builds the car standing on its wheels at `position` (its origin at the tyres' contact patches).
GameObject& buildRaceCar(Engine& engine, const RaceCarDesc& desc);

}  // namespace cs
