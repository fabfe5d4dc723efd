/*
 * Blends the angles first, then builds the quaternion, which preserves full turns.
 */
#include "platform/ui/rotation_tween.h"

#include "platform/core/game_object.h"

namespace cs {

void RotationTween::sample(float t) {
  transform().setLocalRotation(quatFromEulerDegrees(from + (to - from) * t));
}

}  // namespace cs
