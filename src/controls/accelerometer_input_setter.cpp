#include "controls/accelerometer_input_setter.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace cs {

void AccelerometerInputSetter::update() {
  const Input* input = engine().service<Input>();
  VehicleController* car = TheManager::carController.get();
  if (!input || !car) return;
  car->steerInput = input->acceleration().x * sensitivity;
}

}  // namespace cs
