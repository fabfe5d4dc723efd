/*
 * Blends scale per axis: from 0 to 1, t = 0.5 gives half size.
 */
#include "platform/ui/scale_tween.h"

#include "platform/core/game_object.h"

namespace cs {

void ScaleTween::sample(float t) {
  transform().setLocalScale(from + (to - from) * t);
}

}  // namespace cs
