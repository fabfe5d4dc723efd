#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
struct Prefab;

/// A tail pipe's puff of smoke (a backfire on a gear change). `SpawnParticle` is called by name
/// by whatever animates the car; it does nothing in the garage scenes.
class ExhaustParticleSpawner : public Component {
 public:
  /// Scenes where the car stands on show and never puffs.
  static constexpr std::array<std::string_view, 3> kQuietScenes = {"TuningShop", "CarShop",
                                                                   "MainGarage"};

  /// The puff to build; none: nothing is spawned.
  std::shared_ptr<Prefab> exhaustParticle;
  /// What the puff hangs under (the car's chassis); null: the root of this object's car.
  Ref<GameObject> chassis;

  ExhaustParticleSpawner();
  /// Builds the puff at this spawner's position and rotation under the chassis; the puff, or
  /// null in a quiet scene or without a puff.
  GameObject* SpawnParticle();
};

}  // namespace cs
