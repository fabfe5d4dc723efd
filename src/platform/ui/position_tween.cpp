/*
 * Blends position linearly: from 0 to 200, t = 0.25 gives 50.
 */
#include "platform/ui/position_tween.h"

#include "platform/core/game_object.h"

namespace cs {

void PositionTween::sample(float t) {
  transform().setLocalPosition(from + (to - from) * t);
}

}  // namespace cs
