// The race cars' own car model: steering limit, gearbox, readouts, brakes and wheel-spin effects,
// and two AI drivers touching.

#include "racing/car_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/wheel_collider.h"
#include "racing/ai_control.h"
#include "racing/player_stuck_watch.h"
#include "racing/race_car_builder.h"
#include "racing/wheel_effects.h"

namespace cs {
namespace {

// A fresh engine with a wide ground box for each case. The box is 2 high with its centre at -1, so
// its top lies at y = 0. engine is declared before world, because world is built on it and members
// are destroyed in reverse order, which lets world go first. Cars are built inside the engine, so
// a CarEngine reference must not outlive its CarWorld.
class CarWorld {
 public:
  CarWorld() {
    GameObject& ground = engine.createObject("Ground");
    auto& box = ground.addComponent<BoxCollider>();
    box.size = {2000.0f, 2.0f, 2000.0f};
    box.center = {0.0f, -1.0f, 0.0f};
  }
  CarEngine& car(bool player, const Vec3& at = Vec3(0.0f), float yaw = 0.0f) {
    RaceCarDesc d;
    d.isPlayer = player;
    d.position = at;
    d.yawDegrees = yaw;
    d.name = "Car" + std::to_string(++m_count);
    return *buildRaceCar(engine, d).getComponent<CarEngine>();
  }
  void steps(int n) { engine.fixedSteps(n); }
  // Runs whole frames of 1/60 s, where steps runs fixed steps alone. The frame count is cut to a
  // whole number: 6 s give 360 frames.
  void seconds(float s) {
    for (int k = 0; k < int(s * 60.0f); ++k) engine.frame(1.0f / 60.0f);
  }
  /// Sets the car moving straight ahead at `mps` (negative: backwards).
  static void moving(CarEngine& car, float mps) {
    // Forward is taken from the body's rotation, so a car built with a yaw moves along its own
    // nose. The whole velocity is replaced, sideways and vertical parts included, but the spin of
    // the wheels is not touched.
    Rigidbody* b = car.body();
    b->setVelocity(b->rotation() * Vec3(0.0f, 0.0f, mps));
  }

  Engine engine;
  PhysicsWorld world{engine};

 private:
  int m_count = 0;
};

TEST(CarEngine, SteerLimitIsTheMaximumTurnAtStandstillAndTightensWithSpeed) {
  struct Case {
    bool player;
    float mps;
    float expected;  ///< degrees at full lock
  };
  // CurrentSpeed is |v| x 3.2369363; the player's limit is 30 / CurrentSpeed x 10 once that is
  // 30 or less.
  const Case cases[] = {
      {true, 0.0f, 30.0f},
      {true, 2.0f, 30.0f},
      {true, 5.0f, 300.0f / (5.0f * 3.2369363f)},
      {true, 20.0f, 300.0f / (20.0f * 3.2369363f)},
      {false, 20.0f, 30.0f},
      {false, 0.0f, 30.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.player ? "player" : "AI") << " at " << c.mps << " m/s");
    CarWorld w;
    CarEngine& car = w.car(c.player);
    w.steps(1);
    CarWorld::moving(car, c.mps);
    // The limit shows straight after the call, with no step in between that could alter the speed.
    // At 5 m/s CurrentSpeed is about 16.2 and the limit 18.5 degrees, at 20 m/s about 64.7 and
    // 4.6. At 2 m/s the formula would give 46, so the maximum of 30 holds.
    car.GetInput(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(car.steer(), c.expected, 0.05f);
    EXPECT_NEAR(car.wheels[0]->steerAngle, c.expected, 0.05f);
  }
}

TEST(CarEngine, GearboxIsForcedIntoFirstBelowFiveMph) {
  struct Case {
    float mps;
    bool forcedToFirst;
  };
  // 5 mph on the race readout (x 3.2369363) is 1.545 m/s.
  const Case cases[] = {{0.5f, true}, {1.5f, true}, {1.6f, false}, {10.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mps << " m/s");
    CarWorld w;
    CarEngine& car = w.car(false);
    w.steps(1);
    // The car has to be in gear 2 or above before it is slowed down. One ordinary downshift would
    // then leave gear 1, so finding gear 0 after a single step shows the forced change. The limit
    // of 400 steps keeps a car that never shifts from looping for ever.
    for (int k = 0; k < 400 && car.GetCurrentGear() < 2; ++k) {
      car.GetInput(0.0f, 1.0f, 1.0f, 0.0f);
      w.steps(1);
    }
    ASSERT_GE(car.GetCurrentGear(), 2) << "the car picks up speed through the gears";
    // 1.5 m/s reads about 4.86 mph and 1.6 m/s about 5.18, one on each side of the threshold.
    CarWorld::moving(car, c.mps);
    car.GetInput(0.0f, 0.0f, 0.0f, 0.0f);
    w.steps(1);
    if (c.forcedToFirst)
      EXPECT_EQ(car.GetCurrentGear(), 0);
    else
      EXPECT_GT(car.GetCurrentGear(), 0);
  }
}

TEST(CarEngine, ReversingReadsNegativeForwardSpeedsAndAPositiveCurrentSpeed) {
  struct Case {
    float mps;
  };
  for (const Case c : {Case{-3.0f}, Case{-10.0f}, Case{4.0f}}) {
    SCOPED_TRACE(c.mps);
    CarWorld w;
    CarEngine& car = w.car(true);
    w.steps(1);
    CarWorld::moving(car, c.mps);
    // For -3 m/s the signed readouts are -3, -13.8 and -9.71, while CurrentSpeed drops the sign
    // and gives 9.71.
    EXPECT_NEAR(car.GetCurrentMPS(), c.mps, 1e-3f);
    EXPECT_NEAR(car.GetCurrentKPH(), c.mps * 4.6f, 1e-2f);
    EXPECT_NEAR(car.GetCurrentMPH(), c.mps * 3.2369363f, 1e-2f);
    EXPECT_NEAR(car.CurrentSpeed(), std::fabs(c.mps) * 3.2369363f, 1e-2f);
  }
}

TEST(CarEngine, ThrottleAgainstTheMotionBrakesExceptAtAStandstill) {
  struct Case {
    const char* what;
    float mps, throttle;
    bool brakes;
  };
  const Case cases[] = {
      {"standing, pedal back", 0.0f, -1.0f, false},
      {"rolling forwards, pedal back", 8.0f, -1.0f, true},
      {"rolling backwards, pedal forwards", -5.0f, 1.0f, true},
      {"rolling forwards, pedal forwards", 8.0f, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CarWorld w;
    CarEngine& car = w.car(false);
    w.steps(1);
    CarWorld::moving(car, c.mps);
    car.GetInput(0.0f, c.throttle, c.throttle, 0.0f);
    // Called directly in place of an engine step, so the wheel's torque and friction are read
    // before physics changes the car's speed.
    car.fixedUpdate();
    WheelCollider& wheel = *car.wheels[0];
    // Braking shows in two ways: a torque of at least _brakeTorque and the friction curve switched
    // to _brakeWFC. Pedal back at a standstill asks to drive off backwards, so it must leave the
    // brake at 0.
    if (c.brakes) {
      EXPECT_GE(wheel.brakeTorque, car._brakeTorque);
      EXPECT_EQ(wheel.forwardFriction.extremumSlip, car._brakeWFC.extremumSlip);
    } else {
      EXPECT_EQ(wheel.brakeTorque, 0.0f);
    }
  }
}

TEST(CarEngine, OnTheGridTheEngineRevsWithThePedalButTheCarStays) {
  CarWorld w;
  CarEngine& car = w.car(true);
  // With _start false the pedal only sets the revs: 0.5 x 4500 = 2250, still exact after 100 steps
  // while the car stays put.
  car._start = false;
  w.steps(1);
  for (int k = 0; k < 100; ++k) {
    car.GetInput(0.0f, 0.5f, 0.5f, 0.0f);
    w.steps(1);
  }
  EXPECT_FLOAT_EQ(car.GetCurrentRPM(), 0.5f * 4500.0f);
  EXPECT_LT(std::fabs(car.GetCurrentMPS()), 0.05f);
}

TEST(CarEngine, WheelsSpinningOrSlidingPastTheSlipFactorSmokeAndSquealOnceACar) {
  struct Case {
    const char* what;
    float startMps, accel, steer;
    bool smokes;
  };
  const Case cases[] = {
      {"full throttle from a standstill", 0.0f, 1.0f, 0.0f, true},
      {"rolling gently", 10.0f, 0.2f, 0.0f, false},
      {"full lock at speed", 30.0f, 1.0f, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CarWorld w;
    CarEngine& car = w.car(false);
    w.steps(20);  // settle on the springs
    CarWorld::moving(car, c.startMps);
    auto allPuffs = [&car] {
      long n = 0;
      for (const auto& e : car.wheelEffects) n += e->smokePuffs();
      return n;
    };
    // Wheels set rolling by hand take a few steps to match the road: watched after those.
    for (int k = 0; k < 30; ++k) {
      car.GetInput(c.steer, c.accel, c.accel, 0.0f);
      w.steps(1);
    }
    // smokePuffs is a running total, so the puffs of the run-in are noted here and taken off at
    // the end.
    const long puffsBefore = allPuffs();
    int squealing = 0, mostAtOnce = 0;
    float slip = 0.0f;
    for (int k = 0; k < 50; ++k) {
      car.GetInput(c.steer, c.accel, c.accel, 0.0f);
      w.steps(1);
      int playing = 0;
      for (int j = 0; j < 4; ++j) {
        playing += car.wheelEffects[std::size_t(j)]->IsSkidSoundPlaying() ? 1 : 0;
        const WheelHit& hit = car.wheels[std::size_t(j)]->groundHit();
        slip = std::max({slip, std::fabs(hit.forwardSlip), std::fabs(hit.sidewaysSlip)});
      }
      squealing += playing > 0 ? 1 : 0;
      mostAtOnce = std::max(mostAtOnce, playing);
    }
    const long puffs = allPuffs() - puffsBefore;
    std::printf("%s: peak slip %.2f, %ld puffs, %d steps squealing\n", c.what, double(slip), puffs,
                squealing);
    EXPECT_EQ(puffs > 0, c.smokes);
    EXPECT_EQ(squealing > 0, c.smokes);
    EXPECT_LE(mostAtOnce, 1) << "one squeal a car";
  }
}

TEST(AiControl, TwoCarsTouchingSteerApartAndTheOneBehindSlows) {
  CarWorld w;
  // The second car just ahead and a little to the right of the first, touching its nose.
  CarEngine& behind = w.car(false, {0.0f, 0.0f, 0.0f});
  CarEngine& ahead = w.car(false, {0.8f, 0.0f, 4.1f});
  GameObject& target = w.engine.createObject("Target");
  target.transform().setPosition({0.0f, 0.0f, 200.0f});
  auto& a = behind.gameObject().addComponent<AiControl>();
  auto& b = ahead.gameObject().addComponent<AiControl>();
  a.SetTarget(&target);
  b.SetTarget(&target);
  CarWorld::moving(behind, 6.0f);
  // The avoid time is 0 until a driver has met another car, so the loop ends as soon as both have
  // reacted, and gives up after 20 steps.
  for (int k = 0; k < 20 && (a.avoidOtherCarTime() == 0.0f || b.avoidOtherCarTime() == 0.0f); ++k)
    w.steps(1);
  ASSERT_GT(a.avoidOtherCarTime(), 0.0f) << "the cars touched";
  const double now = w.engine.time().time();
  // The value is a moment on the engine's clock, not a span: it lies one second after the contact.
  // The tolerance covers the few steps that may pass before the loop ends.
  EXPECT_NEAR(a.avoidOtherCarTime(), now + 1.0, 0.05);
  EXPECT_FLOAT_EQ(a.avoidOtherCarSlowdown(), 0.5f) << "the car behind has the other ahead";
  EXPECT_FLOAT_EQ(b.avoidOtherCarSlowdown(), 1.0f) << "the car in front keeps its speed";
  EXPECT_LT(a.avoidPathOffset(), 0.0f) << "the one behind swerves left, away from it";
  EXPECT_GT(b.avoidPathOffset(), 0.0f) << "the one ahead swerves right";
}

TEST(AiControl, ACarBlockedByAWallBacksOut) {
  CarWorld w;
  GameObject& wall = w.engine.createObject("Wall");
  // The near face of the wall is at 3.4 - 0.25 = 3.15 m and the target lies beyond it, so driving
  // straight on cannot work, and only reversing brings the car to a z below 0.
  wall.transform().setPosition({0.0f, 1.0f, 3.4f});
  wall.addComponent<BoxCollider>().size = {20.0f, 2.0f, 0.5f};
  CarEngine& car = w.car(false);
  GameObject& target = w.engine.createObject("Target");
  target.transform().setPosition({0.0f, 0.0f, 60.0f});
  auto& driver = car.gameObject().addComponent<AiControl>();
  driver.SetTarget(&target);
  w.seconds(6.0f);
  EXPECT_GE(driver.recoveries(), 1);
  EXPECT_LT(car.transform().position().z, 0.0f) << "it backed away from the wall";
}

TEST(AiControl, ACarThatBackingOutCannotFreeIsHandedToTheRace) {
  CarWorld w;
  // Walls close ahead and behind: reversing meets the second wall before the car gets going.
  const float wallsAt[2] = {3.0f, -2.9f};
  // The inner faces are at 2.75 and -2.65, which leaves 5.4 m between the walls for the whole car.
  for (float z : wallsAt) {
    GameObject& wall = w.engine.createObject("Wall");
    wall.transform().setPosition({0.0f, 1.0f, z});
    wall.addComponent<BoxCollider>().size = {20.0f, 2.0f, 0.5f};
  }
  CarEngine& car = w.car(false);
  GameObject& target = w.engine.createObject("Target");
  target.transform().setPosition({0.0f, 0.0f, 60.0f});
  auto& driver = car.gameObject().addComponent<AiControl>();
  int handedOver = 0, triesBefore = 0;
  driver.onStuck = [&] {
    // Only the first call notes the count, because the driver may go on recovering afterwards and
    // raise it.
    if (handedOver++ == 0) triesBefore = driver.recoveries();
  };
  driver.SetTarget(&target);
  // Two spells of being stuck and one back-out take about 6 s, with some rocking between the
  // walls on top.
  w.seconds(9.0f);
  ASSERT_GE(handedOver, 1) << "after " << driver.recoveries() << " recoveries";
  EXPECT_EQ(triesBefore, 2) << "one try at backing out, then the race's turn";
}

// The player's car held against a wall with the throttle open is put back after its grace
// time; one that drives away, or a player who lets go, is left alone.
TEST(PlayerStuckWatch, APlayerPinnedAgainstAWallIsFreedAndADrivingOneIsNot) {
  const struct {
    const char* what;
    bool wall;
    float throttle;
    int expected;  ///< put-backs in 8 s
  } cases[] = {
      {"pinned with the throttle open", true, 1.0f, 1},
      {"reversing away from the wall", true, -1.0f, 0},
      {"pinned, throttle released", true, 0.0f, 0},
      {"driving away", false, 1.0f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CarWorld w;
    if (c.wall) {
      GameObject& wall = w.engine.createObject("Wall");
      wall.transform().setPosition({0.0f, 1.0f, 2.8f});
      wall.addComponent<BoxCollider>().size = {20.0f, 2.0f, 0.5f};
    }
    CarEngine& car = w.car(true);
    auto& watch = car.gameObject().addComponent<PlayerStuckWatch>();
    int putBack = 0;
    // The handler only counts and leaves the car at the wall, so the single put-back expected in 8
    // s also means that the watch does not report again on every frame.
    watch.onStuck = [&putBack] { ++putBack; };
    // Given once and not repeated, so the case relies on the car keeping its last input for all 8
    // s.
    car.GetInput(0.0f, c.throttle, c.throttle, 0.0f);
    w.seconds(8.0f);
    EXPECT_EQ(putBack, c.expected) << "moving at " << car.GetCurrentMPS() << " m/s";
  }
}

}  // namespace
}  // namespace cs
