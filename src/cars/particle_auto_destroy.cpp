/*
 * Checks the particle system on every update and destroys the object once it is dead, or when the
 * object has none.
 */
#include "cars/particle_auto_destroy.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace cs {

void ParticleAutoDestroy::update() {
  const ParticleSystem* particles = gameObject().getComponent<ParticleSystem>();
  if (!particles || !particles->isAlive()) engine().destroy(gameObject());
}

}  // namespace cs
