#include "controls/accelerometer_input_setter.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"

namespace cs {

float AccelerometerInputSetter::steer() const {
  const Input* input = engine().service<Input>();
  return input ? input->acceleration().x * sensitivity : 0.0f;
}

}  // namespace cs
