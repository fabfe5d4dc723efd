/*
 * Registers the scene's context as an engine service from awake to onDestroy, where `of` looks it
 * up.
 */
#include "state/driving_scene_context.h"

#include "platform/core/engine.h"

namespace cs {

DrivingSceneContext* DrivingSceneContext::of(Engine& engine) {
  return engine.service<DrivingSceneContext>();
}

void DrivingSceneContext::awake() {
  engine().setService<DrivingSceneContext>(this);
}

void DrivingSceneContext::onDestroy() {
  // Clears the service only if it is still this object, so a newer context stays registered.
  if (engine().service<DrivingSceneContext>() == this)
    engine().setService<DrivingSceneContext>(nullptr);
}

}  // namespace cs
