/*
 * Drives a complete car through DrivingTestWorld and judges it by what shows outside: speeds and
 * times, gear numbers, signals, durability, nitro level and, last, a hash of its state. Every test
 * builds a world of its own, so no damage, gear or speed passes from one to another. Controls are
 * set inside the callback handed to simulate, while a call without one lets the car run with
 * pedals and buttons released. Handlers are connected before the drive whose events they count,
 * since an event fired earlier would be missed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/vehicle/driving_test_world.h"

namespace cs::testing {
namespace {

TEST(VehicleController, StockCarReachesHundredInAPlausibleTimeAndUpgradesAreQuicker) {
  DrivingTestWorld stock;
  stock.simulate(0.5f);
  const float stockTime = stock.accelerateTo(100.0f);
  EXPECT_GT(stockTime, 5.0f);
  EXPECT_LT(stockTime, 12.0f);

  // The worked upgrade example: torque 790 / 1.4, top speed 219 / 1.2.
  TestCarDesc upgraded;
  upgraded.engineTorque = 790.0f / 1.4f;
  upgraded.maxSpeed = 219.0f / 1.2f;
  // The figures come to about 564 for torque and 182.5 for top speed. The tuned car gets the same
  // settling time as the stock one, so the two times differ only through the description, and it
  // must win by more than 0.3 s.
  DrivingTestWorld tuned(upgraded);
  tuned.simulate(0.5f);
  EXPECT_LT(tuned.accelerateTo(100.0f), stockTime - 0.3f);
}

TEST(VehicleController, TopSpeedNeverPassesTheMaximumSpeed) {
  // An engine strong enough to pass it by far; gears and drag alone would not stop it.
  TestCarDesc desc;
  desc.engineTorque = 1500.0f;
  DrivingTestWorld world(desc);
  float top = 0.0f;
  for (int i = 0; i < 1500; ++i) {
    world.simulate(0.02f, fullGas);
    top = std::max(top, world.car().speed());
  }
  EXPECT_LE(top, desc.maxSpeed + 1.0f);
  EXPECT_GT(top, desc.maxSpeed - 5.0f) << "it does get there";
  EXPECT_EQ(world.car().currentGear(), world.car().totalGears() - 1);
}

TEST(VehicleController, GearsGoUpOneAtATimeAndReportEachChange) {
  DrivingTestWorld world;
  std::vector<std::pair<int, int>> changes;
  int started = 0;
  world.car().onGearChanged.connect([&](int from, int to) { changes.push_back({from, to}); });
  world.car().onShiftStarted.connect([&](int) { ++started; });
  world.simulate(0.5f);
  world.accelerateTo(120.0f);
  ASSERT_GE(changes.size(), 3u);
  // Entry i has to be the pair (i, i + 1): 0 to 1, then 1 to 2, then 2 to 3. A skipped gear, a
  // downshift or a change reported twice breaks the pattern at its index.
  for (std::size_t i = 0; i < changes.size(); ++i) {
    EXPECT_EQ(changes[i].first, static_cast<int>(i));
    EXPECT_EQ(changes[i].second, static_cast<int>(i) + 1);
  }
  EXPECT_EQ(started, static_cast<int>(changes.size()));
  EXPECT_EQ(world.car().currentGear(), static_cast<int>(changes.size()));
}

TEST(VehicleController, BrakingAtAStandstillEngagesReverseWithItsLights) {
  DrivingTestWorld world;
  std::vector<int> engaged;
  world.car().onGearChanged.connect([&](int, int to) { engaged.push_back(to); });
  world.simulate(0.5f);
  EXPECT_FALSE(world.car().reverseLightsOn());
  world.simulate(0.2f, [](VehicleController& c, float) { c.input.brake = 1.0f; });
  EXPECT_TRUE(world.car().isShifting());
  EXPECT_FALSE(world.car().reverseLightsOn()) << "not until the gear is in";
  world.simulate(0.3f, [](VehicleController& c, float) { c.input.brake = 1.0f; });
  EXPECT_EQ(world.car().currentGear(), -1);
  EXPECT_EQ(world.car().direction(), -1);
  EXPECT_TRUE(world.car().reverseLightsOn());
  EXPECT_EQ(engaged, std::vector<int>{-1});

  world.simulate(2.0f, [](VehicleController& c, float) { c.input.brake = 1.0f; });
  EXPECT_LT(world.car().forwardSpeed(), -2.0f) << "the brake pedal backs up in reverse";
  // In reverse the pedals trade places, so gas first has to stop the car rolling backwards; 3 s
  // leave time for that, for the shift and for the return to direction 1.
  world.simulate(3.0f, [](VehicleController& c, float) { c.input.gas = 1.0f; });
  EXPECT_EQ(world.car().currentGear(), 0) << "gas brakes to a stop and engages first";
  EXPECT_FALSE(world.car().reverseLightsOn());
  EXPECT_EQ(world.car().direction(), 1);
}

TEST(VehicleController, ManualGearDownFromFirstIsReverse) {
  DrivingTestWorld world;
  world.car().settings.automaticGear = false;
  world.simulate(0.5f);
  EXPECT_TRUE(world.car().gearDown());
  EXPECT_FALSE(world.car().gearUp()) << "one shift at a time";
  world.simulate(0.4f);
  EXPECT_EQ(world.car().currentGear(), -1);
  EXPECT_TRUE(world.car().reverseLightsOn());
  EXPECT_FALSE(world.car().gearDown()) << "nothing below reverse";
  EXPECT_TRUE(world.car().gearUp());
  world.simulate(0.4f);
  EXPECT_EQ(world.car().currentGear(), 0);
}

TEST(VehicleController, CrashIntoAWallIsReportedOncePerImpact) {
  DrivingTestWorld world;
  GameObject& wall = world.engine.createObject("Wall");
  wall.transform().setPosition({0.0f, 1.0f, 40.0f});
  wall.addComponent<BoxCollider>().size = {20.0f, 2.0f, 1.0f};
  std::vector<VehicleImpact> impacts;
  world.car().onImpact.connect([&](const VehicleImpact& i) { impacts.push_back(i); });
  world.simulate(0.5f);
  // t is the world's own clock, not the time since this call, so after the first 0.5 s the
  // throttle stays open for 2.5 s, and 3.5 s more are left to reach the wall and come to rest.
  world.simulate(6.0f, [](VehicleController& c, float t) { c.input.gas = t < 3.0f ? 1.0f : 0.0f; });
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_EQ(impacts[0].other, &wall);
  EXPECT_GT(impacts[0].speed, 8.0f);
  EXPECT_LT(impacts[0].normal.z, -0.9f) << "from the wall back towards the car";
  EXPECT_LT(world.car().durability, world.car().settings.maxDurability);

  // Put the car back at the start and hit the wall again: a second impact.
  world.body().teleport({0.0f, 0.5f, 0.0f}, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  world.body().setVelocity(Vec3(0.0f));
  world.body().setAngularVelocity(Vec3(0.0f));
  world.simulate(6.0f, [](VehicleController& c, float) { c.input.gas = 1.0f; });
  EXPECT_EQ(impacts.size(), 2u);

  world.car().repairNow = true;
  int repaired = 0;
  world.car().onRepaired.connect([&] { ++repaired; });
  // repairNow is a request that the next step carries out: it is still pending when the handler is
  // connected, and one step of 0.02 s clears it, restores full durability and fires onRepaired
  // once.
  world.simulate(0.02f);
  EXPECT_FALSE(world.car().repairNow);
  EXPECT_EQ(world.car().durability, world.car().settings.maxDurability);
  EXPECT_EQ(repaired, 1);
}

TEST(VehicleController, NitroDrainsWhileBoostingAndRefillsSlowly) {
  DrivingTestWorld world;
  VehicleController& car = world.car();
  car.settings.useNitro = true;
  car.settings.maxNos = 200.0f;
  int started = 0, ended = 0, blowOffs = 0;
  car.onBoostStarted.connect([&] { ++started; });
  car.onBoostEnded.connect([&] { ++ended; });
  car.onBlowOff.connect(
      [&](VehicleBoost::BlowOff b) { blowOffs += b == VehicleBoost::BlowOff::Nitro ? 1 : 0; });
  world.simulate(0.5f);
  car.nos = 100.0f;  // a full refill, as the driving scene gives at its start

  auto boost = [](float gas) {
    return [gas](VehicleController& c, float) {
      c.input.gas = gas;
      c.input.boost = 1.51f;
    };
  };
  world.simulate(0.5f, boost(0.5f));
  EXPECT_FALSE(car.boosting()) << "not enough gas";
  EXPECT_NEAR(car.nos, 100.0f, 1e-3f) << "and no refill while the button is held";
  world.simulate(2.0f, boost(1.0f));
  EXPECT_TRUE(car.boosting());
  // 15 a second for 2 s takes 30, leaving 70. The tolerance of 0.1 is smaller than the 0.3 that
  // one step uses, so a boost that begins even one step late fails.
  EXPECT_NEAR(car.nos, 100.0f - 15.0f * 2.0f, 0.1f);

  car.nos = 4.0f;
  world.simulate(0.06f, boost(1.0f));  // 4 - 0.3 x 3 steps = 3.1: still boosting
  EXPECT_TRUE(car.boosting());
  world.simulate(0.02f, boost(1.0f));  // 2.8
  // A second step is given because the level only falls to 2.8 in the step before, and the boost
  // may end at the next look at it.
  world.simulate(0.02f, boost(1.0f));
  EXPECT_FALSE(car.boosting()) << "stops at 3 or less";
  EXPECT_EQ(started, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(blowOffs, 1);

  const float left = car.nos;
  world.simulate(10.0f);
  EXPECT_NEAR(car.nos, left + 0.3f * 10.0f, 0.05f) << "0.3 per second with the button released";
}

TEST(VehicleController, AbsKeepsTheWheelsTurningUnderFullBraking) {
  for (bool abs : {true, false}) {
    SCOPED_TRACE(abs);
    DrivingTestWorld world;
    world.car().settings.ABS = abs;
    world.simulate(0.5f);
    world.accelerateTo(90.0f);
    float lowestSlip = 0.0f;
    world.simulate(1.0f, [&](VehicleController& c, float) {
      c.input.brake = 1.0f;
      // The lowest value over all wheels and steps is kept, so a single wheel locking for one step
      // is enough to show up; the test expects that without ABS and forbids it with ABS.
      for (const WheelCollider* w : c.wheels())
        lowestSlip = std::min(lowestSlip, w->groundHit().forwardSlip);
    });
    EXPECT_EQ(lowestSlip < -0.9f, !abs) << "without ABS the wheels lock";
    EXPECT_EQ(world.car().absActive(), abs);
    EXPECT_LT(world.car().speed(), 70.0f);
  }
}

TEST(VehicleController, TurboBlowsOffOnceWhenTheThrottleCloses) {
  DrivingTestWorld world;
  world.car().settings.useTurbo = true;
  int blowOffs = 0;
  world.car().onBlowOff.connect(
      [&](VehicleBoost::BlowOff b) { blowOffs += b == VehicleBoost::BlowOff::Turbo ? 1 : 0; });
  world.simulate(2.0f, fullGas);
  EXPECT_GT(world.car().turboBoost(), 25.0f);
  // Closing the throttle at 2 s gives the one blow-off. The next closing comes at 4 s, only 2 s
  // later, and must stay silent.
  world.simulate(1.0f);
  EXPECT_EQ(blowOffs, 1);
  world.simulate(1.0f, fullGas);
  world.simulate(1.0f);
  EXPECT_EQ(blowOffs, 1) << "not again within five seconds";
}

TEST(VehicleController, MenuModeFreezesTheCarAndAStoppedEngineDoesNotPull) {
  DrivingTestWorld world;
  world.simulate(0.5f);
  world.car().menuMode = true;
  const Vec3 shown = world.car().transform().position();
  world.simulate(2.0f, fullGas);
  // Compared exactly and not within a tolerance, since a frozen car must not shift even slightly
  // under full gas.
  EXPECT_EQ(world.car().transform().position(), shown);
  world.car().menuMode = false;
  world.car().killEngine();
  world.simulate(2.0f, fullGas);
  EXPECT_LT(world.car().speed(), 0.5f);
  world.car().startEngine();
  world.simulate(2.0f, fullGas);
  EXPECT_GT(world.car().speed(), 20.0f);
}

/// 3000 steps of scripted driving with everything in play: launch, shifts, turns, a handbrake
/// slide, braking into reverse.
uint64_t scriptedRun(float steerScale) {
  DrivingTestWorld world;
  world.car().settings.useNitro = world.car().settings.useTurbo = true;
  // At 0.02 s a step the run lasts 60 s. Gas swings between 0.6 and 1.0 until 40 s, the handbrake
  // cuts in from 12 to 13 s and the boost from 20 to 24 s, and the brake takes over for the last
  // 20 s, long enough to stop and go on into reverse.
  world.simulate(3000 * Time::kFixedDelta, [steerScale](VehicleController& c, float t) {
    c.input.gas = t < 40.0f ? 0.8f + 0.2f * std::sin(t) : 0.0f;
    c.input.steer = steerScale * std::sin(t * 0.7f);
    c.input.handbrake = (t > 12.0f && t < 13.0f) ? 1.0f : 0.0f;
    c.input.boost = (t > 20.0f && t < 24.0f) ? 1.51f : 1.0f;
    c.input.brake = t > 40.0f ? 1.0f : 0.0f;
  });
  return world.carHash();
}

TEST(VehicleController, SameScriptedInputsGiveTheSameCarToTheLastBit) {
  const uint64_t first = scriptedRun(0.6f);
  EXPECT_EQ(first, scriptedRun(0.6f));
  EXPECT_NE(first, scriptedRun(0.61f)) << "the hash does see the steering";
}

}  // namespace
}  // namespace cs::testing
