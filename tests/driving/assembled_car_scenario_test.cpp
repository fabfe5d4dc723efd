/*
 * Drives the first assembled car through a sprint, a handbrake drift, a slalom and a jump, and
 * holds the results to limits. Each test builds its own track world, checks that the car exists,
 * and leaves the driving to the shared scenario helpers, which return the figures compared here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "driving_scenarios.h"
#include "test_track_world.h"

namespace cs {
namespace {

using test::TestTrackWorld;

// The first car as the game builds it (catalogue record, chassis data, drivetrain tuning,
// behaviour hooks) must drive like the test car the track was tuned with.
TestTrackWorld::AssembledCar firstCar() {
  return {};
}

TEST(AssembledCarScenario, TheFirstCarReaches100InAPlausibleTime) {
  TestTrackWorld world(firstCar());
  ASSERT_TRUE(world.hasCar());
  const float seconds = world.simulateUntil(30.0f, test::reached100, test::fullGas);
  RecordProperty("assembled_0_100_s", std::to_string(seconds));
  // The lower limit matters too: a car that is far too quick is as wrong as a slow one.
  EXPECT_GT(seconds, 5.0f);
  EXPECT_LT(seconds, 12.0f);
}

TEST(AssembledCarScenario, AHandbrakeEntryAt60DriftsAndCounterSteerHoldsIt) {
  TestTrackWorld world(firstCar());
  ASSERT_TRUE(world.hasCar());
  test::runUpTo(world, 60.0f);
  // Stops here if the run-up fell short, so a failed drift is not blamed on the handling.
  ASSERT_GE(world.car().speed(), 60.0f);
  const test::DriftOutcome drift = test::handbrakeDrift(world, 7.0f);
  RecordProperty("assembled_drift_hold_s", std::to_string(drift.longestSeconds));
  EXPECT_TRUE(drift.drifted);
  EXPECT_GE(drift.longestSeconds, 3.0f);
  // The up vector's y is the cosine of the tilt: 0.95 allows about 18 degrees.
  EXPECT_GT(drift.endUp, 0.95f) << "the car stays on its wheels";
}

TEST(AssembledCarScenario, GripHoldsThroughASlalomAtSpeed) {
  TestTrackWorld world(firstCar());
  ASSERT_TRUE(world.hasCar());
  test::runUpTo(world, 90.0f);
  const float worstSlide = test::slalomWorstSlide(world, 8.0f);
  EXPECT_LT(worstSlide, 0.16f) << "no drift without the handbrake at speed";
  EXPECT_FALSE(world.car().driftingNow());
  EXPECT_GT(world.car().speed(), 70.0f);
}

TEST(AssembledCarScenario, AJumpOffTheRampLandsOnItsWheels) {
  TestTrackWorld world(firstCar());
  ASSERT_TRUE(world.hasCar());
  world.addRamp(120.0f);
  const test::JumpOutcome jump = test::straightJump(world, 14.0f);
  EXPECT_TRUE(jump.flew) << "the ramp throws the car into the air";
  EXPECT_TRUE(jump.landed);
  EXPECT_LT(jump.worstTiltInAir, 25.0f);
  // Stricter than after the drift: 0.98 is about 11 degrees.
  EXPECT_GT(world.carObject().transform().up().y, 0.98f) << "upright after the landing";
  EXPECT_LT(std::fabs(world.body().angularVelocity().y), 0.2f) << "and still going straight";
}

}  // namespace
}  // namespace cs
