/*
 * Checks the car's driving rules by running it on the test track in fixed steps, from crashes,
 * surfaces and grip to gears, nitro, camera rules and events. The usual pattern is to set saved
 * levels or TheManager flags, place the car or give it a velocity, simulate with a callback that
 * writes the inputs, and then read the behaviour, the car and its body. Speeds are set in m/s but
 * read from the car in km/h, hence the factor 3.6. Where a rule depends on the step before, the
 * tests advance by single steps of Time::kFixedDelta. The event test keeps one world through
 * several phases and empties its log between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/ui/widget.h"
#include "test_track_world.h"

namespace cs {
namespace {

using test::TestTrackWorld;

// Angle between the car's up axis and the vertical, taken from the y part of a unit vector: 1
// gives 0 degrees, 0 gives 90, -1 gives 180. The clamp matters because rounding can push y just
// past 1, where acos returns NaN.
float tiltDegrees(const GameObject& car) {
  return std::acos(std::clamp(car.transform().up().y, -1.0f, 1.0f)) * kRadToDeg;
}

// The behaviour compares speeds from step to step, so a hit is imitated by lowering the speed
// between two steps. The numbers run from 20 m/s to about 12, then about 6, then 0; the first and
// last drops count, the middle one does not.
TEST(CarBehaviourCrash, OneHardImpactIsReportedOnceWithTheSpeedLost) {
  TestTrackWorld world;
  world.setForwardSpeed(20.0f);
  world.simulate(0.1f);
  std::vector<float> crashes;
  world.menuController->crashed.connect([&](float intensity) { crashes.push_back(intensity); });

  // Read back instead of assuming 20, since the car may have lost a little speed while settling;
  // the drop is then 8 m/s exactly.
  const float before = world.car().speed() / 3.6f;
  world.setForwardSpeed(before - 8.0f);  // a head-on hit: 8 m/s gone in one step
  world.simulate(Time::kFixedDelta);
  ASSERT_EQ(crashes.size(), 1u);
  EXPECT_NEAR(crashes[0], 8.0f, 0.2f);
  // slowed is true while the detector is armed and false from a crash until a step without a hard
  // loss of speed.
  EXPECT_FALSE(world.behaviour->slowed) << "disarmed until the car stops slowing hard";

  // A second hit in the very next step is part of the same crash.
  world.setForwardSpeed(world.car().speed() / 3.6f - 6.0f);
  world.simulate(Time::kFixedDelta);
  EXPECT_EQ(crashes.size(), 1u);

  // One ordinary step re-arms it, and the next hit counts again.
  world.simulate(Time::kFixedDelta);
  EXPECT_TRUE(world.behaviour->slowed);
  world.setForwardSpeed(0.0f);
  world.simulate(Time::kFixedDelta);
  EXPECT_EQ(crashes.size(), 2u);
  // The controller's own count also covers the first 0.1 s, before the test connected, so a total
  // of two shows that getting up to speed raised no crash.
  EXPECT_EQ(world.menuController->crashCount(), 2);
}

// Stopping from 25 m/s in under 3 s means losing more than 8 m/s in a second on average, but
// spread over many steps. The crash rule looks at the loss in one step, so even full braking stays
// below it.
TEST(CarBehaviourCrash, BrakingHardIsNoCrash) {
  TestTrackWorld world;
  world.setForwardSpeed(25.0f);
  const float took = world.simulateUntil(
      5.0f, [](VehicleController& car) { return car.speed() < 2.0f; },
      [](VehicleController& car, float) {
        car.input.gas = 0.0f;
        car.input.brake = 1.0f;
      });
  EXPECT_LT(took, 3.0f) << "from 90 km/h";
  EXPECT_EQ(world.menuController->crashCount(), 0);
}

TEST(CarBehaviourSurfaces, SharesDragDustAndSkidColourFollowTheWheels) {
  // Each wheel counts for a quarter of a share, so two wheels on the strip give 0.5. In the second
  // row the wheels stand 11.5 - 0.78 = 10.72 m and 11.5 + 0.78 = 12.28 m into a strip 12 m wide:
  // one side is on it, the other just past it.
  const struct {
    const char* name;
    float x;  ///< the car's centre across the strips, its wheels 0.78 m either side
    float sand, offroad;
  } cases[] = {
      {"asphalt", 0.0f, 0.0f, 0.0f},
      // The strip runs from x 40 to 52: the left wheels (at -0.78) on its edge, the right ones off.
      {"left wheels on the dirt strip", TestTrackWorld::kDirtX + 11.5f, 0.5f, 0.0f},
      {"all four on the dirt strip", TestTrackWorld::kDirtX + 6.0f, 1.0f, 0.0f},
      {"all four on the terrain's sand", TestTrackWorld::kTerrainX + 6.0f, 1.0f, 1.0f},
      {"all four on the terrain's grass", TestTrackWorld::kTerrainX + 24.0f, 0.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestTrackWorld world;
    // The behaviour writes the colour into this shared material, so each row starts with a new one
    // and can't pass on the colour left by the row before.
    TheManager::skidMat = std::make_shared<Material>(ShaderKind::Standard, "skid");
    GameObject& dustObject = world.engine.createObject("Dust");
    auto& dust = dustObject.addComponent<ParticleSystem>();
    TheManager::defaultOffroadParticle = &dust;
    world.place({c.x, 0.3f, 0.0f});
    world.simulate(0.5f);
    EXPECT_FLOAT_EQ(world.behaviour->sandValue, c.sand);
    EXPECT_FLOAT_EQ(world.behaviour->offroadValue, c.offroad);
    const float ability = TheManager::currentOffroadAbility;
    // Only the offroad share adds drag, and ability divides it. With all wheels on the terrain and
    // an ability of 1 it is 0.1 + 0.2 = 0.3; the dirt strip counts as sand alone and leaves it at
    // 0.1.
    EXPECT_NEAR(world.body().drag(), 0.1f + (c.offroad / 5.0f) / ability, 1e-6f);
    const bool offGround = c.sand > 0.0f || c.offroad > 0.0f;
    EXPECT_EQ(TheManager::skidMat->color(),
              offGround ? Color(1.0f, 0.5f, 0.0f, 1.0f) : Color::black());
    // Dust needs sand: on grass the skid marks change colour but no dust plays. Its alpha follows
    // the share, 0.35 with two wheels on sand and 0.7 with four.
    EXPECT_EQ(dust.isPlaying(), c.sand > 0.0f);
    if (c.sand > 0.0f) {
      EXPECT_NEAR(dust.settings.colorStart.a, std::min(0.7f * c.sand, 1.0f), 1e-6f);
    }
    // Both are static, and the dust system belongs to this row's world, so they are let go before
    // that world is destroyed.
    TheManager::skidMat.reset();
    TheManager::defaultOffroadParticle.reset();
  }
}

// The saved levels raise the ability to 1.43, which cuts the terrain's extra drag from 0.2 to
// about 0.14. The levels go into the store through the constructor's callback, so they are in
// place when the car is set up.
TEST(CarBehaviourSurfaces, TheWorkedExamplesAbilityLowersTheTerrainDrag) {
  TestTrackWorld world([](SaveStore& s) {
    s.setInt("010CurrentTransmissionLevel", 3);
    s.setInt("010CurrentTireLevel", 3);
    s.setInt("010CurrentSuspensionLevel", 2);
  });
  world.place({TestTrackWorld::kTerrainX + 24.0f, 0.3f, 0.0f});
  world.simulate(0.5f);
  EXPECT_NEAR(TheManager::currentOffroadAbility, 1.43f, 1e-5f);
  EXPECT_NEAR(world.body().drag(), 0.1f + 0.2f / 1.43f, 1e-5f);  // about 0.24
}

// Shares are given back wheel by wheel, and nothing may be left over once the car is on asphalt:
// the offroad share has to return to 0 and the drag to its base of 0.1.
TEST(CarBehaviourSurfaces, LeavingTheTerrainGivesTheSharesBackInQuarters) {
  TestTrackWorld world;
  // Sideways off the terrain's edge onto the asphalt, slowly: each wheel leaves on its own.
  world.place({TestTrackWorld::kTerrainX + 2.0f, 0.3f, 0.0f}, -90.0f);
  world.simulate(0.4f);
  ASSERT_FLOAT_EQ(world.behaviour->offroadValue, 1.0f);
  std::vector<float> seen;
  world.simulate(6.0f, [&](VehicleController& car, float) {
    car.input.gas = 0.35f;
    const float v = world.behaviour->offroadValue;
    // Keeps a value only when it differs from the last one, so seen becomes the list of levels
    // passed through, such as 1, 0.5, 0.
    if (seen.empty() || seen.back() != v) seen.push_back(v);
  });
  EXPECT_FLOAT_EQ(world.behaviour->offroadValue, 0.0f);
  EXPECT_FLOAT_EQ(world.body().drag(), 0.1f);
  // Quarters are exact in binary floating point, so fmod gives a true 0 for 0.25, 0.5, 0.75 and 1
  // and a remainder for a share that is not a whole number of wheels.
  for (float v : seen) EXPECT_FLOAT_EQ(std::fmod(v, 0.25f), 0.0f) << v;
  EXPECT_GE(seen.size(), 3u) << "the front wheels leave before the rear ones";
}

// The extra torque needs both a drift and a low speed. Both rows slide at the same angle, so the
// speed alone decides between them.
TEST(CarBehaviourDrift, SlowDriftsGetMoreTorque) {
  const struct {
    float kmh;
    bool extra;
  } cases[] = {
      {30.0f, true},   // a slow drift: 1.3 x torque
      {40.0f, false},  // above 35 km/h the torque stays normal
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kmh);
    TestTrackWorld world;
    const float normal = world.behaviour->defaultEngineTorque;
    EXPECT_NEAR(world.behaviour->driftEngineTorque, normal * 1.3f, 1e-3f);
    // Slide the car sideways at 45 degrees: its rear tyres slip far past the drift threshold.
    const Vec3 forward = world.carObject().transform().forward();
    const Vec3 right = world.carObject().transform().right();
    world.body().setVelocity(glm::normalize(forward + right) * (c.kmh / 3.6f));
    // Two steps let the car register the slide. The torque is read after one more, a step that
    // begins with the car already drifting.
    world.simulate(2 * Time::kFixedDelta);
    ASSERT_TRUE(world.car().driftingNow());
    world.simulate(Time::kFixedDelta);
    EXPECT_FLOAT_EQ(world.car().settings.engineTorque,
                    c.extra ? world.behaviour->driftEngineTorque : normal);
  }
}

// Inside the band the behaviour replaces the tyre's forward stiffness with 1; below and above it
// the wheel has its own stored default. The rows pick one speed on each side of the band and one
// within it.
TEST(CarBehaviourGrip, ForwardStiffnessIsPlainBetween16And34) {
  const struct {
    float kmh;
    bool plain;
  } cases[] = {
      {10.0f, false},  // launching: the tyre's own bite
      {25.0f, true},   // the low-speed band
      {45.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kmh);
    TestTrackWorld world;
    world.setForwardSpeed(c.kmh / 3.6f);
    world.simulate(Time::kFixedDelta);
    const CarWheelState& state = world.behaviour->wheelStates().front();
    EXPECT_FLOAT_EQ(state.wheel->forwardFriction.stiffness,
                    c.plain ? 1.0f : state.defaultForwardStiffness);
  }
}

// The car loses 10 m/s here, more than the 8 m/s that counts as a crash on the track, so the menu
// flag has to keep the crash rule quiet as well as hold the car against full gas.
TEST(CarBehaviourMenu, ShowroomCarsStandStill) {
  TestTrackWorld world;
  TheManager::menu = true;
  world.setForwardSpeed(10.0f);
  world.simulate(1.0f, [](VehicleController& car, float) { car.input.gas = 1.0f; });
  EXPECT_LT(world.car().speed(), 0.01f);
  EXPECT_EQ(world.menuController->crashCount(), 0) << "stopping dead in the showroom is no crash";
}

// The acceleration is measured as the change of vertical speed over half a second. The push adds
// 5886 / 1150 = 5.1 m/s² to gravity, giving about 14.9, so the speed changes by some 7.5 m/s with
// it and 4.9 without. The margin of 0.6 is far smaller than that gap.
TEST(CarBehaviourAir, TheDownwardPushBringsJumpsBackSooner) {
  const struct {
    bool dontApplyDownforce;
    float expectedAcceleration;  ///< m/s² downwards
  } cases[] = {
      {false, 9.81f + 600.0f * 9.81f / 1150.0f},  // gravity and 5886 N on the 1150 kg car
      {true, 9.81f},                              // parkour: gravity alone
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dontApplyDownforce);
    TestTrackWorld world;
    TheManager::dontApplyDownforce = c.dontApplyDownforce;
    // High enough that the car is still in free fall at the end: 0.6 s at 14.9 m/s² is less than 3
    // m.
    world.place({0.0f, 40.0f, 0.0f});
    world.simulate(0.1f);
    const float v0 = world.body().velocity().y;
    world.simulate(0.5f);
    const float a = (v0 - world.body().velocity().y) / 0.5f;
    // The body's drag takes a little off.
    EXPECT_NEAR(a, c.expectedAcceleration, 0.6f);
  }
}

// A shift has two moments. shiftTo() starts it and colours the triangle at once; the lamps, the
// glow and the driving direction follow when the gear engages after gearShiftingDelay.
TEST(CarBehaviourGears, ReverseLightsTheLampsAndTheTriangleShowsTheShift) {
  TestTrackWorld world;
  std::vector<bool> flares;
  std::vector<float> glows;
  // The hooks record each call through references to the local vectors, so the order and the last
  // value can be checked without real lamps.
  TheManager::setActiveLensFlaresHook = [&](bool on) { flares.push_back(on); };
  TheManager::setBrakeMaterialHook = [&](float glow) { glows.push_back(glow); };
  GameObject& hud = world.engine.createObject("GearTriangle");
  Widget& triangle = hud.addComponent<Widget>();
  world.menuController->gearTriangle = &triangle;

  world.setForwardSpeed(-5.0f / 3.6f);  // rolling back at 5 km/h
  ASSERT_TRUE(world.car().shiftTo(-1));
  EXPECT_EQ(triangle.color(), world.menuController->gearTriangleShiftingColor);
  EXPECT_TRUE(flares.empty()) << "nothing lights before the gear engages";
  // Two steps beyond the delay, so that rounding to whole steps can't leave the shift unfinished.
  world.simulate(world.car().settings.gearShiftingDelay + 2 * Time::kFixedDelta);
  ASSERT_EQ(world.car().currentGear(), -1);
  EXPECT_EQ(world.car().direction(), -1);
  EXPECT_EQ(triangle.color(), world.menuController->gearTriangleColor);
  // Has to hold before back() is read, which is undefined on an empty vector.
  ASSERT_FALSE(flares.empty());
  EXPECT_TRUE(flares.back());
  EXPECT_FLOAT_EQ(glows.back(), 1.0f);

  // Back into first below 10 km/h: lamps off, glow back to the resting value.
  world.place({0.0f, 0.3f, 0.0f});
  // Gears count from 0, so 0 is first gear and -1 is reverse.
  ASSERT_TRUE(world.car().shiftTo(0));
  world.simulate(world.car().settings.gearShiftingDelay + 2 * Time::kFixedDelta);
  EXPECT_EQ(world.car().direction(), 1);
  EXPECT_FALSE(flares.back());
  EXPECT_FLOAT_EQ(glows.back(), 0.5f);
}

// Covers both ends of the tank: boosting stops by itself near 3, and a released button refills it
// up to the maximum.
TEST(CarBehaviourNitro, BoostDrainsDownToThreeAndTheTankRefillsSlowly) {
  TestTrackWorld world([](SaveStore& s) { s.setInt("010CurrentNitroLevel", 8); });
  ASSERT_FLOAT_EQ(TheManager::maxNosTank, 200.0f);
  ASSERT_FLOAT_EQ(world.car().nos, 200.0f) << "the tank is filled when the car is built";
  world.car().nos = 4.0f;
  float last = world.car().nos;
  world.simulate(1.0f, [&](VehicleController& car, float) {
    car.input.gas = 1.0f;
    // The boost input rests at 1; this value, 1.71, is well above it and asks for nitro.
    car.input.boost = 1.51f + 0.2f;
    last = car.nos;
  });
  EXPECT_LE(world.car().nos, 3.0f) << "it keeps boosting while more than 3 are left";
  // The last boosting step may start just above 3 and take up to 15 a second for one step, which
  // sets how far below 3 the tank can end. It also stays at or under 3 while the button is held,
  // so no refill starts until it is let go.
  EXPECT_GT(world.car().nos, 3.0f - 15.0f * Time::kFixedDelta);
  EXPECT_FALSE(world.car().boosting());

  // Released with 150 of 200: 0.3 a second, so 50 take about 167 s.
  world.car().nos = 150.0f;
  const float took = world.simulateUntil(
      200.0f, [](VehicleController& car) { return car.nos >= 200.0f; },
      [](VehicleController& car, float) { car.input.boost = 1.0f; });
  EXPECT_NEAR(took, 50.0f / 0.3f, 0.5f);
  (void)last;
}

// Boosting adds 7 to the scene's smaller field of view and 9 to the larger, and letting go has to
// return to the scene's defaults instead of adding to the last values.
TEST(CarBehaviourNitro, BoostingWidensTheCameraAndLettingGoRestoresIt) {
  TestTrackWorld world([](SaveStore& s) { s.setInt("010CurrentNitroLevel", 1); });
  world.scene->defaultMinFov = 55.0f;
  world.scene->defaultMaxFov = 70.0f;
  // The scene's defaults were changed after the world was built; one step lets the behaviour pick
  // them up before boosting.
  world.simulate(Time::kFixedDelta);
  EXPECT_FLOAT_EQ(world.behaviour->cameraRules().minFov, 55.0f);
  world.simulate(0.2f, [](VehicleController& car, float) {
    car.input.gas = 1.0f;
    car.input.boost = 1.6f;
  });
  ASSERT_TRUE(world.car().boosting());
  EXPECT_FLOAT_EQ(world.behaviour->cameraRules().minFov, 62.0f);
  EXPECT_FLOAT_EQ(world.behaviour->cameraRules().maxFov, 79.0f);
  world.simulate(0.1f, [](VehicleController& car, float) { car.input.boost = 1.0f; });
  EXPECT_FLOAT_EQ(world.behaviour->cameraRules().minFov, 55.0f);
  EXPECT_FLOAT_EQ(world.behaviour->cameraRules().maxFov, 70.0f);
}

// The height rate depends on ground contact, 15 on the wheels and 8 in the air. The rotation
// damping grows with speed, 5 * speed / 40, so 20 km/h gives 2.5.
TEST(CarBehaviourCamera, RatesFollowTheGroundAndTheSpeed) {
  TestTrackWorld world;
  world.setForwardSpeed(20.0f / 3.6f);
  world.engine.frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(world.behaviour->cameraRules().heightRate, 15.0f);
  EXPECT_NEAR(world.behaviour->cameraRules().rotationDamping, 5.0f * world.car().speed() / 40.0f,
              1e-3f);
  EXPECT_FALSE(world.behaviour->cameraRules().shake);

  world.place({0.0f, 30.0f, 0.0f});
  world.simulate(0.1f);
  // The rules are refreshed in a frame, not just by fixed steps, so one has to run before they are
  // read.
  world.engine.frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(world.behaviour->cameraRules().heightRate, 8.0f) << "airborne";
  EXPECT_LT(tiltDegrees(world.carObject()), 1.0f);
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

/// Every event of the car's behaviour, in the order raised, one line each.
struct EventLog {
  // The handlers capture this, so the log has to stay at its address for as long as the behaviour
  // can raise events.
  explicit EventLog(CarEvents& e) {
    e.crashed.connect([this](float) { lines.push_back("crashed"); });
    e.shiftStarted.connect([this](int g) { lines.push_back("shift " + std::to_string(g)); });
    e.gearChanged.connect([this](int from, int to) {
      lines.push_back("gear " + std::to_string(from) + ">" + std::to_string(to));
    });
    e.driftStarted.connect([this] { lines.push_back("drift"); });
    e.driftEnded.connect([this](float s) {
      lines.push_back("drift end");
      driftSeconds = s;
    });
    e.airborne.connect([this] { lines.push_back("airborne"); });
    e.landed.connect([this](float s) {
      lines.push_back("landed");
      // Keeps the first flight only, with 0 meaning none yet: later bounces are shorter and would
      // overwrite the drop being measured.
      if (firstAirSeconds == 0.0f) firstAirSeconds = s;
    });
    e.boostStarted.connect([this] { lines.push_back("boost"); });
    e.boostEnded.connect([this] { lines.push_back("boost end"); });
    e.tyresBurned.connect([this](bool b) { lines.push_back(b ? "burned" : "renewed"); });
  }
  // Hands over the lines and leaves an empty list, so each phase sees only its own events. The two
  // durations are not cleared.
  std::vector<std::string> take() { return std::exchange(lines, {}); }
  std::vector<std::string> lines;
  float driftSeconds = 0.0f, firstAirSeconds = 0.0f;
};

// The phases run in sequence in one world, and each ends by taking the log. Comparing whole lists
// also catches events that should not occur, such as a second drift or a crash during the slide.
TEST(CarEvents, EachChangeIsRaisedOnceInTheStepItHappens) {
  TestTrackWorld world([](SaveStore& s) { s.setInt("010CurrentNitroLevel", 1); });
  EventLog log(world.behaviour->events);
  world.simulate(0.5f);
  EXPECT_TRUE(log.take().empty()) << "standing still says nothing, and the first touch-down "
                                     "after the car was placed is no landing";

  // A drop from 3 m: a take-off, then a landing after about sqrt(2 h / g) of flight (the
  // springs may throw it up again: every take-off has its landing).
  world.place({0.0f, 3.0f, 0.0f});
  world.simulate(3.0f);
  const std::vector<std::string> flights = log.take();
  ASSERT_GE(flights.size(), 2u);
  // Take-offs sit at even places and landings at odd ones. An even count then means the last
  // flight has ended and the car is on the ground for the next phase.
  for (std::size_t i = 0; i < flights.size(); ++i)
    EXPECT_EQ(flights[i], i % 2 == 0 ? "airborne" : "landed");
  EXPECT_EQ(flights.size() % 2, 0u);
  // From 3 m, gravity alone would take about 0.78 s and the downward push shortens that to about
  // 0.63, so both lie within the limits.
  EXPECT_GT(log.firstAirSeconds, 0.4f);
  EXPECT_LT(log.firstAirSeconds, 0.9f);

  // A slide: the drift starts and, once the car has stopped sliding, ends with its length.
  const Vec3 forward = world.carObject().transform().forward();
  const Vec3 right = world.carObject().transform().right();
  world.body().setVelocity(glm::normalize(forward + right) * 12.0f);
  world.simulate(3.0f);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"drift", "drift end"}));
  EXPECT_GT(log.driftSeconds, 0.0f);

  // Burned tyres are told once each way, however many steps they stay burned.
  TheManager::burnedTires = true;
  world.simulate(0.2f);
  TheManager::burnedTires = false;
  world.simulate(0.2f);
  EXPECT_EQ(log.take(), (std::vector<std::string>{"burned", "renewed"}));

  // A gear asked for through the input: the shift starts, then the gear engages.
  world.simulate(Time::kFixedDelta, [](VehicleController& car, float) { car.input.gearUp = true; });
  world.simulate(world.car().settings.gearShiftingDelay + 0.1f);
  const std::vector<std::string> gears = log.take();
  ASSERT_GE(gears.size(), 2u);
  EXPECT_EQ(gears[0], "shift 1");
  EXPECT_EQ(gears[1], "gear 0>1") << "the automatic may then shift down again at a standstill";

  // The nitro, held with full gas, then let go.
  world.simulate(0.3f, [](VehicleController& car, float) {
    car.input.gas = 1.0f;
    car.input.boost = 1.6f;
  });
  // A fresh DriveInput clears gas and boost together, which ends the nitro.
  world.simulate(0.1f, [](VehicleController& car, float) { car.input = DriveInput{}; });
  const std::vector<std::string> boost = log.take();
  ASSERT_GE(boost.size(), 2u);
  EXPECT_EQ(boost.front(), "boost");
  // Other events, such as gear changes, may fall in between, so the end is counted instead of
  // expected at a fixed place.
  EXPECT_EQ(std::count(boost.begin(), boost.end(), "boost end"), 1);
}

}  // namespace
}  // namespace cs
