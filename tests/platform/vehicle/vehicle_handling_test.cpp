/*
 * Checks how the car slides and grips: drifts begun, held and ended, firm cornering without one,
 * power slides, and the wheel friction set-up behind them. heldDrift is a small driver that throws
 * the car sideways and then steers and throttles by its slide angle; steadyTurnRearSlip measures
 * rear slip in a fixed turn. Both let the car settle and bring it up to speed before the friction
 * is switched, so the run-up is the same with either set-up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/vehicle/driving_test_world.h"

namespace cs::testing {
namespace {

/// Drives straight to `entryKmh`, pulls the handbrake with full lock to the right for 0.5 s,
/// then holds a 26 degree slide with counter-steer and throttle. Returns the longest stretch of
/// `driftingNow` in seconds, watched over `seconds`.
float heldDrift(DrivingTestWorld& world, float entryKmh, bool driftFriction, float seconds) {
  world.simulate(0.5f);
  world.accelerateTo(entryKmh);
  // What the handbrake button does in drift handling.
  if (driftFriction) world.car().applyWheelFriction(true);
  const float start = world.time();
  float longest = 0.0f, since = -1.0f;
  while (world.time() - start < seconds) {
    world.simulate(0.02f, [start](VehicleController& c, float t) {
      if (t - start < 0.5f) {
        c.input.steer = 1.0f;
        c.input.handbrake = 1.0f;
        c.input.gas = 0.5f;
        return;
      }
      c.input.handbrake = 0.0f;
      // Sliding in a right-hand drift: the velocity points left of the nose (slide < 0).
      const float error = c.slideAngle() + 0.45f;
      const float yaw = c.rigidbody()->angularVelocity().y;
      // The aim is a slide of -0.45 rad. At -0.65 the error is -0.2: the steering gets -0.4 before
      // the yaw term, left against the slide, and the gas drops to 0.3. At -0.25 the error is
      // +0.2, the steering turns in by 0.4 and the gas reaches its limit of 1. The yaw term damps
      // the rotation.
      c.input.steer = std::clamp(2.0f * error - 0.3f * yaw, -1.0f, 1.0f);
      c.input.gas = std::clamp(0.7f + 2.0f * error, 0.0f, 1.0f);
    });
    if (world.car().driftingNow()) {
      // A negative since marks that no stretch is running. The first drifting sample sets the
      // start and counts as 0 s, and a single sample without drift starts the measure anew, so
      // short slides never add up to a long one.
      if (since < 0.0f) since = world.time();
      longest = std::max(longest, world.time() - since);
    } else {
      since = -1.0f;
    }
  }
  return longest;
}

TEST(VehicleHandling, HandbrakeEntryStartsADriftThatCounterSteerHolds) {
  struct Case {
    const char* name;
    float entryKmh;
    bool driftFriction;
  };
  const Case cases[] = {
      {"the handbrake entry at 60 km/h in drift handling", 60.0f, true},
      {"the same on the car's own grip set-up", 60.0f, false},
      {"a faster entry", 85.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DrivingTestWorld world;
    int started = 0;
    world.car().onDriftStarted.connect([&] { ++started; });
    EXPECT_GE(heldDrift(world, c.entryKmh, c.driftFriction, 5.0f), 3.0f);
    EXPECT_EQ(started, 1) << "one drift, held without a break";
    EXPECT_GT(world.car().speed(), 25.0f);
  }
}

TEST(VehicleHandling, LettingGoOfADriftStraightensTheCar) {
  DrivingTestWorld world;
  float ended = -1.0f;
  world.car().onDriftEnded.connect([&](float seconds) { ended = seconds; });
  ASSERT_GE(heldDrift(world, 60.0f, true, 3.0f), 2.0f);
  // heldDrift returns with the drift friction still on, so it is taken off here before the
  // controls are released.
  world.car().applyWheelFriction(false);
  world.simulate(2.0f);  // hands off everything
  EXPECT_FALSE(world.car().driftingNow());
  EXPECT_GT(ended, 2.0f) << "the drift's length is reported when it ends";
  EXPECT_LT(std::fabs(world.car().slideAngle()), 0.05f);
  EXPECT_LT(std::fabs(world.body().angularVelocity().y), 0.1f) << "no spin";
}

TEST(VehicleHandling, FirmCorneringGripsWithoutDrifting) {
  DrivingTestWorld world;
  world.simulate(0.5f);
  world.accelerateTo(100.0f);
  float maxYaw = 0.0f;
  int drifting = 0;
  world.simulate(4.0f, [](VehicleController& c, float) {
    c.input.steer = 0.5f;
    c.input.gas = 0.5f;
  });
  // Only these 2 s are judged. The 4 s before them let the turn become steady, so what happens
  // while the car turns in does not count.
  for (int i = 0; i < 100; ++i) {
    world.simulate(0.02f, [](VehicleController& c, float) {
      c.input.steer = 0.5f;
      c.input.gas = 0.5f;
    });
    drifting += world.car().driftingNow() ? 1 : 0;
    maxYaw = std::max(maxYaw, world.body().angularVelocity().y);
  }
  EXPECT_EQ(drifting, 0);
  EXPECT_GT(maxYaw, 0.2f) << "it does turn";
  EXPECT_LT(maxYaw, 0.8f) << "and does not spin";
  EXPECT_GT(world.car().speed(), 70.0f);
}

TEST(VehicleHandling, PowerOverAtLowSpeedDriftsButGentleThrottleGrips) {
  struct Case {
    float gas;
    bool drifts;
  };
  for (const Case& c : {Case{1.0f, true}, Case{0.3f, false}}) {
    SCOPED_TRACE(c.gas);
    DrivingTestWorld world;
    world.car().settings.TCS = false;
    world.simulate(0.5f);
    world.accelerateTo(40.0f);
    int drifting = 0;
    world.simulate(5.0f, [&c, &drifting](VehicleController& car, float) {
      car.input.steer = 1.0f;
      car.input.gas = c.gas;
      drifting += car.driftingNow() ? 1 : 0;
    });
    // Five seconds are 250 steps of 0.02 s, so the line is drawn at about one second of drifting:
    // full gas has to go past it, and gentle gas may have brief slides but not more.
    EXPECT_EQ(drifting > 50, c.drifts) << "a spinning rear loses its side grip";
  }
}

TEST(VehicleHandling, DriftFrictionPresetSwapsTheWheelsAndBack) {
  DrivingTestWorld world;
  world.simulate(0.2f);
  WheelCollider& rear = *world.car().wheels()[2];
  rear.forwardFriction.stiffness = 1.4f;
  // Recorded after the stiffness is changed, so that the set-up expected back when the preset
  // comes off includes the 1.4.
  rear.recordDefaultSetup();
  const WheelFrictionSetup own = rear.currentSetup();
  world.car().applyWheelFriction(true);
  EXPECT_TRUE(world.car().driftFrictionApplied());
  const DriftFrictionPreset& preset = world.car().settings.driftFriction;
  EXPECT_EQ(rear.sidewaysFriction.extremumSlip, preset.sidewaysFriction.extremumSlip);
  EXPECT_EQ(rear.forwardFriction.asymptoteValue, preset.forwardFriction.asymptoteValue);
  EXPECT_EQ(rear.forwardFriction.stiffness, 1.4f) << "each wheel keeps its own stiffness";
  world.car().applyWheelFriction(false);
  EXPECT_EQ(rear.currentSetup(), own);
}

/// Mean rear sideways slip over a steady turn at 60 km/h: the less side grip, the more slip.
float steadyTurnRearSlip(bool driftFriction) {
  DrivingTestWorld world;
  world.simulate(0.5f);
  world.accelerateTo(60.0f);
  world.car().applyWheelFriction(driftFriction);
  auto turn = [](VehicleController& c, float) {
    c.input.steer = 0.4f;
    c.input.gas = 0.4f;
  };
  world.simulate(2.0f, turn);
  float slip = 0.0f;
  for (int i = 0; i < 50; ++i) {
    world.simulate(0.02f, turn);
    // Dividing each sample by 50 makes the sum a mean, and taking the size first keeps left and
    // right slip from cancelling out.
    slip += std::fabs(world.car().wheels()[2]->groundHit().sidewaysSlip) / 50.0f;
  }
  return slip;
}

TEST(VehicleHandling, DriftFrictionLoosensTheRearInAGripTurn) {
  const float grip = steadyTurnRearSlip(false);
  const float drift = steadyTurnRearSlip(true);
  EXPECT_GT(drift, grip * 1.3f) << "less side grip at small slip angles";
}

}  // namespace
}  // namespace cs::testing
