/*
 * Maps tween progress to a blended widget colour, doing nothing without a widget.
 */
#include "platform/ui/color_tween.h"

#include "platform/core/game_object.h"
#include "platform/ui/widget.h"

namespace cs {

void ColorTween::sample(float t) {
  if (Widget* w = gameObject().getComponent<Widget>()) w->setColor(lerp(from, to, t));
}

}  // namespace cs
