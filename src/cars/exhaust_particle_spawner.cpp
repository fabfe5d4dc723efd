/*
 * Spawns a smoke puff at the pipe unless the active scene is a quiet one or there is no usable
 * prefab.
 */
#include "cars/exhaust_particle_spawner.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"

namespace cs {

ExhaustParticleSpawner::ExhaustParticleSpawner() {
  // Lets callers trigger the puff by name; the returned object is dropped on this route.
  registerOperation("SpawnParticle", [this] { SpawnParticle(); });
}

GameObject* ExhaustParticleSpawner::SpawnParticle() {
  const std::string& scene = engine().scenes().activeScene();
  if (std::find(kQuietScenes.begin(), kQuietScenes.end(), scene) != kQuietScenes.end())
    return nullptr;
  if (!exhaustParticle || !exhaustParticle->instantiate) return nullptr;
  GameObject* parent = chassis.get();
  if (!parent) {
    parent = &gameObject();
    while (parent->parent()) parent = parent->parent();
  }
  GameObject& puff = exhaustParticle->instantiate(engine());
  // Placed in world space before parenting, which is then asked to keep that pose.
  puff.transform().setPositionAndRotation(transform().position(), transform().rotation());
  puff.setParent(parent, true);
  return &puff;
}

}  // namespace cs
