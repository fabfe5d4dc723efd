/*
 * Two per-frame fades that move a widget's alpha by the share of `duration` the frame took.
 */
#include "state/alpha_faders.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/widget.h"

namespace cs {

namespace {
float step(const Component& c, float duration) {
  // A frame of 0.02 s in a 0.5 s fade gives 0.04. A duration of zero or less gives 1, the whole
  // fade in one step, and avoids the division.
  return duration > 0.0f ? c.engine().time().delta() / duration : 1.0f;
}
}  // namespace

void StartAlphaFaderUpdate::awake() {
  value = 1.0f;
  if (widget) widget->setAlpha(value);
}

void StartAlphaFaderUpdate::update() {
  value -= step(*this, duration);
  if (value < 0.0f) {
    engine().destroy(gameObject());
    return;
  }
  if (widget) widget->setAlpha(value);
}

void AlphaFaderClose::awake() {
  value = 0.0f;
  if (widget) widget->setAlpha(value);
}

void AlphaFaderClose::update() {
  value = std::min(value + step(*this, duration), 1.0f);
  if (widget) widget->setAlpha(value);
}

}  // namespace cs
