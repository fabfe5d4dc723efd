/*
 * Maps tween progress linearly to the widget's alpha, doing nothing without a widget.
 */
#include "platform/ui/alpha_tween.h"

#include "platform/core/game_object.h"
#include "platform/ui/widget.h"

namespace cs {

void AlphaTween::sample(float t) {
  if (Widget* w = gameObject().getComponent<Widget>()) w->setAlpha(from + (to - from) * t);
}

}  // namespace cs
