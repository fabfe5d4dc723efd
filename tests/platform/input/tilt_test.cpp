/*
 * Checks how held keys, a gamepad stick and scripted values combine into one tilt between -1 and
 * 1. Each test injects raw input and then calls newFrame, which moves the smoothed value on by the
 * given time; a value set by a script shows without waiting for a frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input.h"

namespace cs {
namespace {

TEST(Tilt, KeysTiltSmoothlyLikeAPhone) {
  Input input;
  input.injectKey("E", true);
  float previous = 0.0f;
  for (int frame = 1; frame <= 60; ++frame) {
    input.newFrame(1.0f / 60.0f);
    SCOPED_TRACE(frame);
    // Rising all the way, never jumping and never past full tilt.
    EXPECT_GT(input.tilt(), previous);
    EXPECT_LE(input.tilt(), 1.0f);
    // The largest step is the first, 1 - exp(-(1/60) / 0.15) = 0.105, so 0.15 leaves some room
    // without letting a jump through.
    EXPECT_LT(input.tilt() - previous, 0.15f);
    previous = input.tilt();
    if (frame == 9) {
      EXPECT_NEAR(input.tilt(), 1.0f - std::exp(-1.0f), 1e-4);  // one time constant
    }
  }
  EXPECT_GT(input.tilt(), 0.99f);
  input.injectKey("E", false);
  input.injectKey("Q", true);
  for (int frame = 0; frame < 120; ++frame) {
    input.newFrame(1.0f / 60.0f);
    EXPECT_GE(input.tilt(), -1.0f);
  }
  EXPECT_LT(input.tilt(), -0.99f);
  EXPECT_NEAR(input.acceleration().x, input.tilt(), 1e-6);
  EXPECT_NEAR(glm::length(input.acceleration()), 1.0f, 1e-5);  // 1 g, tilted
}

TEST(Tilt, TheFrameRateDoesNotChangeTheCurve) {
  struct Row {
    int fps;
  };
  const Row rows[] = {{30}, {60}, {150}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fps);
    Input input;
    input.injectKey("Q", true);
    // The rates divide by 5, giving 6, 12 and 30 frames, so every row covers the same 0.2 s and
    // should reach about -0.736.
    for (int i = 0; i < row.fps / 5; ++i) input.newFrame(1.0f / float(row.fps));  // 0.2 s
    EXPECT_NEAR(input.tilt(), -(1.0f - std::exp(-0.2f / 0.15f)), 1e-4);
  }
}

TEST(Tilt, FollowsTheStickUnlessAKeyIsHeldAndScriptsCanSetIt) {
  Input input;
  input.tiltEmulator().settings().smoothingSeconds = 0.0f;
  input.injectAxis(GamepadAxis::LeftX, 0.6f);
  input.newFrame(1.0f / 60.0f);
  EXPECT_NEAR(input.tilt(), 0.5f, 1e-5);  // after the stick's dead zone
  input.injectKey("Q", true);
  input.newFrame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(input.tilt(), -1.0f);
  input.setTilt(0.3f);
  EXPECT_FLOAT_EQ(input.tilt(), 0.3f);  // at once, for a script's next read
  input.newFrame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(input.tilt(), 0.3f);
  input.setTilt(4.0f);
  EXPECT_FLOAT_EQ(input.tilt(), 1.0f);
  // Q has been held since before setTilt, so dropping the override hands control back to the key.
  input.clearTilt();
  input.newFrame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(input.tilt(), -1.0f);
}

}  // namespace
}  // namespace cs
