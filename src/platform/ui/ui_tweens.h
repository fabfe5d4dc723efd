#pragma once

#include "platform/core/game_object.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/color_tween.h"
#include "platform/ui/position_tween.h"
#include "platform/ui/rotation_tween.h"
#include "platform/ui/scale_tween.h"

namespace cs {

/// Enables the preset tween of kind T on `object` and restarts it from its beginning: what the
/// game's tween helpers do to show a panel. Returns the tween, or null when the object has none
/// of that kind (then nothing happens).
template <class T>
T* enableAndRestartTween(GameObject& object) {
  T* tween = object.getComponent<T>();
  if (!tween) return nullptr;
  tween->setEnabled(true);
  tween->restart();
  return tween;
}

}  // namespace cs
