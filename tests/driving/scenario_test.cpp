/*
 * Drives a simulated car on the flat test track and checks how it handles: acceleration, top
 * speed, drifts, grip, a jump, levelling in the air and repeatability. Tests build a
 * TestTrackWorld, which settles the car on its springs first; where a test steers by itself, a
 * callback writes gas, steering and handbrake before each fixed step. Handling is held to ranges,
 * and only the last test compares bit for bit. Worlds share the static state of TheManager, and
 * building or destroying one resets it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "driving_scenarios.h"
#include "test_track_world.h"

namespace cs {
namespace {

using test::fullGas;
using test::reached100;
using test::runUpTo;
using test::TestTrackWorld;

/// The worked example's upgrades on car "010": engine 4, transmission 3, turbo 2, tyres 3,
/// suspension 2, nitro 8.
void workedExampleLevels(SaveStore& store) {
  store.setInt("010CurrentEngineLevel", 4);
  store.setInt("010CurrentTransmissionLevel", 3);
  store.setInt("010CurrentTurboLevel", 2);
  store.setInt("010CurrentTireLevel", 3);
  store.setInt("010CurrentSuspensionLevel", 2);
  store.setInt("010CurrentNitroLevel", 8);
}

TEST(DrivingScenario, TheFirstCarReaches100InAPlausibleTimeAndFasterWhenUpgraded) {
  TestTrackWorld stock;
  const float stockTime = stock.simulateUntil(30.0f, reached100, fullGas);
  // Building this world resets TheManager and attaches another store, so the stock car must have
  // finished its run by now.
  TestTrackWorld upgraded(workedExampleLevels);
  const float upgradedTime = upgraded.simulateUntil(30.0f, reached100, fullGas);
  RecordProperty("stock_0_100_s", std::to_string(stockTime));
  RecordProperty("upgraded_0_100_s", std::to_string(upgradedTime));
  // A modest hatchback: neither a supercar nor a tractor.
  EXPECT_GT(stockTime, 6.0f);
  // simulateUntil returns about its 30 s limit when 100 is never reached, so a car that doesn't
  // get there fails here.
  EXPECT_LT(stockTime, 13.0f);
  EXPECT_LT(upgradedTime, stockTime - 0.5f) << "the upgrades must be felt";
  EXPECT_GT(upgradedTime, 3.5f);
}

TEST(DrivingScenario, TopSpeedStaysUnderTheMaximumSpeed) {
  float tops[2] = {0.0f, 0.0f};
  for (int upgraded = 0; upgraded < 2; ++upgraded) {
    SCOPED_TRACE(upgraded ? "worked example's upgrades" : "stock");
    TestTrackWorld world(upgraded ? workedExampleLevels : std::function<void(SaveStore&)>{});
    float& top = tops[upgraded];
    world.simulate(60.0f, [&](VehicleController& car, float t) {
      fullGas(car, t);
      top = std::max(top, car.speed());
    });
    EXPECT_LE(top, world.car().settings.maxSpeed + 1.0f);
  }
  EXPECT_GT(tops[1], tops[0] + 5.0f) << "the upgrades raise the top speed";
}

TEST(DrivingScenario, TheEngineStopsPullingAtTheMaximumSpeed) {
  // Without the body's drag only the engine's limit is left to stop the car.
  TestTrackWorld world;
  // Has to follow the world's construction, which sets the drag back to 0.1; the destructor
  // restores it for the next test.
  TheManager::defaultRigidDrag = 0.0f;
  float top = 0.0f;
  world.simulate(60.0f, [&](VehicleController& car, float t) {
    fullGas(car, t);
    top = std::max(top, car.speed());
  });
  const float maxSpeed = world.car().settings.maxSpeed;
  EXPECT_LE(top, maxSpeed + 1.0f);
  // The lower bound shows that the car got near the limit; a slow car would pass the check above
  // without ever testing it.
  EXPECT_GT(top, maxSpeed - 10.0f);
}

TEST(DrivingScenario, AHandbrakeEntryAt60DriftsAndCounterSteerHoldsIt) {
  TestTrackWorld world;
  runUpTo(world, 60.0f);
  const test::DriftOutcome drift = test::handbrakeDrift(world, 7.0f);
  EXPECT_TRUE(drift.drifted);
  EXPECT_GE(drift.longestSeconds, 3.0f);
  EXPECT_GT(drift.endUp, 0.95f) << "the car stays on its wheels";
}

TEST(DrivingScenario, LettingGoAfterADriftRecoversStraight) {
  TestTrackWorld world;
  runUpTo(world, 60.0f);
  const float entry = world.time();
  world.simulate(6.0f, [&](VehicleController& car, float t) {
    const float since = t - entry;
    car.input.handbrake = since < 0.5f ? 1.0f : 0.0f;
    if (since < 0.5f) {
      car.input.steer = -1.0f;
      TheManager::driftMode = true;
      car.applyWheelFriction(true);
    } else if (since < 2.5f) {
      // Steers into the slide by half its angle in radians: 0.6 gives 0.3, and the clamp is
      // reached at 2.
      car.input.steer = std::clamp(0.5f * car.slideAngle(), -1.0f, 1.0f);
    } else {
      // Hands off and gas off: the car must come back into line by itself.
      car.input.steer = 0.0f;
      car.input.gas = 0.0f;
      // Drift mode is left by hand, at the first step without a slide from 0.1 s after letting go.
      // Clearing the flag also keeps this block from running twice.
      if (since > 2.6f && TheManager::driftMode && !car.driftingNow()) {
        TheManager::driftMode = false;
        car.applyWheelFriction(false);
      }
    }
    if (since < 2.5f) car.input.gas = 1.0f;
  });
  EXPECT_FALSE(world.car().driftingNow());
  EXPECT_LT(std::fabs(world.car().slideAngle()), 0.15f);
  EXPECT_LT(std::fabs(world.body().angularVelocity().y), 0.3f);
}

TEST(DrivingScenario, DriftsLinkFromOneSideToTheOther) {
  TestTrackWorld world;
  runUpTo(world, 60.0f);
  const float entry = world.time();
  float flick = -1.0f;  // when the tail swung through straight and the handbrake was tapped
  bool left = false, right = false;
  world.simulate(7.0f, [&](VehicleController& car, float t) {
    const float since = t - entry;
    car.input.gas = 1.0f;
    car.input.handbrake = 0.0f;
    if (since < 0.5f) {
      car.input.steer = -1.0f;
      car.input.handbrake = 1.0f;
      TheManager::driftMode = true;
      car.applyWheelFriction(true);
    } else if (since < 3.0f) {
      // Hold the first drift at about 25 degrees.
      car.input.steer = std::clamp(0.9f * (car.slideAngle() - 0.45f), -1.0f, 1.0f);
    } else if (flick < 0.0f) {
      // Swing the nose the other way until the car points along its path...
      car.input.steer = 1.0f;
      // The value is -1 until now, so the time of the swing is stored once; from the next step on,
      // the tap branch takes over.
      if (car.slideAngle() < 0.05f) flick = since;
    } else if (since - flick < 0.3f) {
      // ...then a tap of the handbrake throws the tail out on the other side...
      car.input.steer = 1.0f;
      car.input.handbrake = 1.0f;
    } else {
      // ...and counter-steer holds the second drift.
      car.input.steer = std::clamp(0.9f * (car.slideAngle() + 0.45f), -1.0f, 1.0f);
    }
    if (car.driftingNow() && car.slideAngle() > 0.3f) left = true;
    // Counts only after a slide above 0.3 (about 17 degrees) to the first side, so a lone slide
    // the other way can't pass as a link.
    if (car.driftingNow() && car.slideAngle() < -0.3f && left) right = true;
  });
  EXPECT_TRUE(left);
  EXPECT_TRUE(right) << "the second drift follows the first";
  EXPECT_GT(world.carObject().transform().up().y, 0.95f);
}

TEST(DrivingScenario, PowerOverDriftsInDriftMode) {
  TestTrackWorld world;
  runUpTo(world, 30.0f);
  TheManager::driftMode = true;
  world.car().applyWheelFriction(true);
  float held = 0.0f, longest = 0.0f;
  world.simulate(5.0f, [&](VehicleController& car, float) {
    car.input.gas = 1.0f;
    car.input.steer = -1.0f;
    // A step of time is added while the car slides, and a step without a slide starts again from
    // zero, so longest is one unbroken drift and not a sum.
    held = car.driftingNow() ? held + Time::kFixedDelta : 0.0f;
    longest = std::max(longest, held);
  });
  EXPECT_GT(longest, 3.0f) << "full power on full lock keeps the tail out";
  EXPECT_GT(world.carObject().transform().up().y, 0.95f);
}

TEST(DrivingScenario, GripHoldsThroughASlalomAtSpeed) {
  TestTrackWorld world;
  runUpTo(world, 90.0f);
  const float worstSlide = test::slalomWorstSlide(world, 8.0f);
  EXPECT_LT(worstSlide, 0.16f) << "no drift without the handbrake at speed";
  EXPECT_FALSE(world.car().driftingNow());
  EXPECT_GT(world.car().speed(), 70.0f);
}

TEST(DrivingScenario, AJumpOffTheRampLandsOnItsWheels) {
  TestTrackWorld world;
  // With the default 12 degrees, the 10 m slab rises from about ground level to a lip about 2.1 m
  // high.
  world.addRamp(120.0f);
  const test::JumpOutcome jump = test::straightJump(world, 14.0f);
  EXPECT_TRUE(jump.flew) << "the ramp throws the car into the air";
  EXPECT_TRUE(jump.landed);
  EXPECT_LT(jump.worstTiltInAir, 25.0f);
  EXPECT_GT(world.carObject().transform().up().y, 0.98f) << "upright after the landing";
  EXPECT_LT(std::fabs(world.body().angularVelocity().y), 0.2f) << "and still going straight";
}

TEST(DrivingScenario, TheStabiliserLevelsACarThrownOffBalance) {
  // A car leaving a ramp rolled 30 degrees and still turning over; it must be level before it
  // lands, and without the stabiliser it would not be.
  const struct {
    float stabilitySpeed;
    bool levels;
  } cases[] = {
      {1500.0f, true},  // the car's own setting
      {0.0f, false},    // stabiliser off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stabilitySpeed);
    TestTrackWorld world;
    world.behaviour->stabilitySpeed = c.stabilitySpeed;
    world.place({0.0f, 30.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 15.0f});
    // place() gives the forward speed but a level pose and no spin, so the tilt and the spin are
    // set after it. The pitch of 10 and roll of 30 together tilt the car by acos(cos 10 * cos 30),
    // about 31.5 degrees.
    world.body().teleport({0.0f, 30.0f, 0.0f}, quatFromEulerDegrees({10.0f, 0.0f, 30.0f}));
    world.body().setAngularVelocity({0.5f, 0.0f, 1.0f});
    world.simulate(1.5f);
    ASSERT_FALSE(world.behaviour->grounded()) << "still in the air";
    // The clamp is needed because rounding can push up.y just past 1, where acos returns NaN.
    const float tilt =
        std::acos(std::clamp(world.carObject().transform().up().y, -1.0f, 1.0f)) * kRadToDeg;
    if (c.levels) {
      EXPECT_LT(tilt, 3.0f);
    } else {
      EXPECT_GT(tilt, 30.0f);
    }
  }
}

TEST(DrivingScenario, TheSameInputsGiveTheSameCarToTheLastBit) {
  auto run = [] {
    TestTrackWorld world;
    world.simulate(3000 * Time::kFixedDelta, [](VehicleController& car, float t) {
      // Launch, a handbrake flick, a long power slide and a weave: every rule gets its turn.
      car.input.gas = t < 55.0f ? 1.0f : 0.3f;
      car.input.handbrake = (t > 8.0f && t < 8.6f) || (t > 30.0f && t < 30.4f) ? 1.0f : 0.0f;
      car.input.steer = t < 8.0f ? 0.0f : std::sin(t * 0.9f) * 0.8f;
      car.input.boost = t > 40.0f && t < 45.0f ? 1.71f : 1.0f;
      // The guard applies the drift friction once on entering drift mode, not at every step with
      // the handbrake on.
      if (car.input.handbrake > 0.0f && !TheManager::driftMode) {
        TheManager::driftMode = true;
        car.applyWheelFriction(true);
      }
    });
    return world.carHash();
  };
  const uint64_t first = run();
  const uint64_t second = run();
  // The hash covers the bits of position and rotation. Two runs are compared with each other and
  // not with a stored number, so retuning the car doesn't break the test.
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace cs
