/*
 * Converts the saved offsets into working sensitivities and stores them where the controls read
 * them: static members for arrows and tilt, a field on each wheel.
 */
#include "controls/control_sensitivity.h"

#include "controls/accelerometer_input_setter.h"
#include "controls/arrows_control_button.h"
#include "controls/steering_wheel.h"
#include "platform/save/save_store.h"

namespace cs {

void ControlSensitivity::applySaved(const SaveStore& store,
                                    const std::vector<SteeringWheel*>& wheels) {
  ArrowsControlButton::sensitivity = arrows(store.getFloat("ArrowSensitivity"));
  AccelerometerInputSetter::sensitivity = tilt(store.getFloat("TiltSensitivity"));
  // An offset of 0.5 gives 300 / 1.75, about 171 degrees, so a higher offset needs less turning
  // for full lock.
  const float maxAngle = steeringWheelMaxAngle(store.getFloat("SteeringWheelSensitivity"));
  for (SteeringWheel* wheel : wheels)
    if (wheel) wheel->maxAngle = maxAngle;
}

}  // namespace cs
