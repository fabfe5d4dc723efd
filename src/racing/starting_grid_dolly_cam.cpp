/*
 * Moves the camera in a straight line towards a point offset from the target, turns it to the
 * target once near, then starts the race sequence and deactivates its object. Enabling it again
 * replays the shot from the pose saved in awake, which must therefore run before onEnable.
 */
#include "racing/starting_grid_dolly_cam.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "racing/ui_manager.h"

namespace cs {

void StartingGridDollyCam::awake() {
  resetPosition = transform().position();
  resetRotation = transform().rotation();
}

void StartingGridDollyCam::onEnable() {
  ResetCamera();
}

void StartingGridDollyCam::ResetCamera() {
  transform().setPosition(resetPosition);
  transform().setRotation(resetRotation);
  lookAtTarget = false;
  m_arrived = false;
}

void StartingGridDollyCam::lateUpdate() {
  if (!target) return;
  const Transform& t = target->transform();
  // The offset turns with the target, so it is given in the target's own axes.
  const Vec3 goal = t.position() + t.rotation() * targetOffSet;
  const Vec3 d = goal - transform().position();
  const float m = glm::length(d);
  // The distance is measured before this frame's move: on the frame it stops it still moves.
  if (m > 1e-6f)
    transform().setPosition(transform().position() +
                            d / m * std::min(m, speed * engine().time().delta()));
  // Latches until ResetCamera, so the view stays on the target even if the distance grows again.
  if (m < lookDistance) lookAtTarget = true;
  if (lookAtTarget) transform().lookAt(t.position());
  if (m < stopDistance) {
    m_arrived = true;
    if (camManager) camManager->IniciaStartGird();
    gameObject().setActive(false);
  }
}

}  // namespace cs
