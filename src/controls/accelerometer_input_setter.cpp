#include "controls/accelerometer_input_setter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

void AccelerometerInputSetter::update() {
  const Input* input = engine().service<Input>();
  VehicleController* car = TheManager::carController.get();
  if (!input || !car) return;
  const float x = input->acceleration().x;
  const float beyond = std::max(0.0f, std::abs(x) - deadZone);
  car->steerInput = std::copysign(beyond, x) * sensitivity * playerScale;
}

}  // namespace cs
