/*
 * Ramps a pedal value by the fixed step: at sensitivity 3, going from empty to full takes a third
 * of a second.
 */
#include "controls/touch_axis_button.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace cs {

void TouchAxisButton::fixedUpdate() {
  const float dt = engine().time().fixedDelta();
  input = std::clamp(input + dt * (pressing ? buttonSensitivity : -buttonGravity), 0.0f, 1.0f);
}

void TouchAxisButton::onDisable() {
  TouchControl::onDisable();
  input = 0.0f;
  pressing = false;
}

}  // namespace cs
