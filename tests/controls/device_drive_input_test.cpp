// The keyboard's and pad's own road to the car: ramps for keys, analog values as they are, the
// lock narrowing with speed and the counter-steer assist.
#include <gtest/gtest.h>

#include "controls/device_drive_input.h"

namespace cs {
namespace {

constexpr float kStep = 0.02f;

/// Holds the same actions for `seconds` at the car's speed and slide; the last output.
DeviceDriveInput::Output hold(DeviceDriveInput& d, float seconds, float gas, float steer,
                              float kmh = 0.0f, float slide = 0.0f) {
  DeviceDriveInput::Output out;
  for (float t = 0.0f; t < seconds - 1e-4f; t += kStep)
    out = d.step(kStep, gas, 0.0f, steer, kmh, slide);
  return out;
}

struct SteerCase {
  const char* what;
  float steer, kmh, slide, seconds;
  bool assist;
  float expected;
};

const SteerCase kSteerCases[] = {
    {"a key reaches full lock in the ramp's time", 1.0f, 0.0f, 0.0f, 0.2f, true, 1.0f},
    {"half way after half the ramp", 1.0f, 0.0f, 0.0f, 0.1f, true, 0.5f},
    {"the lock narrows at speed", -1.0f, 120.0f, 0.0f, 1.0f, true, -DeviceDriveInput::kLockAtSpeed},
    {"a stick is taken as it is", 0.37f, 100.0f, 0.0f, 0.02f, true, 0.37f},
};

TEST(DeviceDriveInput, SteeringFollowsTheTable) {
  for (const SteerCase& c : kSteerCases) {
    DeviceDriveInput d;
    d.counterSteerAssist = c.assist;
    EXPECT_NEAR(hold(d, c.seconds, 0.0f, c.steer, c.kmh, c.slide).steer, c.expected, 0.02f)
        << c.what;
  }
}

TEST(DeviceDriveInput, ReleasedInASlideTheWheelsTurnTowardsTheTravelUnlessSwitchedOff) {
  for (bool assist : {true, false}) {
    DeviceDriveInput d;
    d.counterSteerAssist = assist;
    hold(d, 0.5f, 1.0f, -1.0f, 50.0f);
    // The tail steps out to the left: the car moves to the right of its nose.
    const float steer = hold(d, 0.5f, 1.0f, 0.0f, 50.0f, 0.3f).steer;
    if (assist)
      EXPECT_NEAR(steer, 0.3f / DeviceDriveInput::kAssistFullSlide, 0.02f);
    else
      EXPECT_FLOAT_EQ(steer, 0.0f);
  }
}

TEST(DeviceDriveInput, AKeyFeathersTheThrottleWhileATriggerIsTakenAsItIs) {
  DeviceDriveInput d;
  EXPECT_NEAR(hold(d, 0.1f, 1.0f, 0.0f).gas, 0.1f / DeviceDriveInput::kGasRampSeconds, 0.01f);
  EXPECT_FLOAT_EQ(hold(d, 0.3f, 1.0f, 0.0f).gas, 1.0f);
  EXPECT_FLOAT_EQ(hold(d, 0.02f, 0.4f, 0.0f).gas, 0.4f);
  EXPECT_FLOAT_EQ(hold(d, 0.2f, 0.0f, 0.0f).gas, 0.0f) << "released, it closes";
  EXPECT_FALSE(hold(d, 3.0f, 0.0f, 0.0f, 50.0f, 0.3f).active)
      << "long after the last key, touch steering is left alone";
}

}  // namespace
}  // namespace cs
