/*
 * Turns sideways tilt into steering, subtracting the dead zone so the response grows from zero at
 * its edge.
 */
#include "controls/accelerometer_input_setter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace cs {

float AccelerometerInputSetter::steer() const {
  const Input* input = engine().service<Input>();
  if (!input) return 0.0f;
  const float x = input->acceleration().x;
  // With a dead zone of 0.1, a reading of -0.3 leaves 0.2, which the copied sign makes -0.2 before
  // scaling.
  const float beyond = std::max(0.0f, std::abs(x) - deadZone);
  return std::copysign(beyond, x) * sensitivity * playerScale;
}

}  // namespace cs
