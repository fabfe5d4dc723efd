// The effects of driving on the test track: a handbrake slide lays dark marks and smokes,
// rolling straight leaves the road clean, the marks fade away and their ring never grows past
// its capacity; a barrier hit throws sparks by its strength, a jump off the ramp thumps on
// landing, the pad's edge has a wall, the head lamp follows the time of day and the lights
// key, and the cockpit view has working dials.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cars/behaviour/impact_effects.h"
#include "cars/behaviour/tyre_marks.h"
#include "cars/behaviour/tyre_smoke.h"
#include "cars/current_car.h"
#include "controls/cockpit_dashboard.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/particle_system.h"
#include "platform/render/sky.h"
#include "platform/ui/widget.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scene_session.h"
#include "state/the_manager.h"

namespace cs {
namespace {

class DrivingEffects : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session.started()) << session.startError();
    ASSERT_EQ(session.run("scene TestTrack\nwait 0.5\n"), 0) << session.err();
    marks = session.engine().findComponent<TyreMarks>();
    smoke = session.engine().findComponent<TyreSmoke>();
    ASSERT_NE(marks, nullptr);
    ASSERT_NE(smoke, nullptr);
  }
  /// The car at `position`, pointing along `yawDegrees` (0: +z, 90: +x), moving at `speed` m/s.
  void place(const Vec3& position, float yawDegrees, float speed) {
    Rigidbody& body = *TheManager::carController.get()->rigidbody();
    const Quat heading = quatFromEulerDegrees({0.0f, yawDegrees, 0.0f});
    body.teleport(position, heading);
    body.setVelocity(heading * Vec3(0.0f, 0.0f, speed));
    body.setAngularVelocity(Vec3(0.0f));
  }
  void run(const std::string& script) { ASSERT_EQ(session.run(script), 0) << session.err(); }
  /// Live smoke puffs over all wheels.
  std::size_t puffs() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < 4; ++i)
      if (const ParticleSystem* p = smoke->emitter(i)) n += p->particleCount();
    return n;
  }
  // A run-up off the start, then a handbrake turn held into a power slide.
  static constexpr const char* kSlide =
      "input gas 1\nwait 2\ninput handbrake 1\ninput steer -1\nwait 0.8\n"
      "input handbrake 0\nwait 1.0\n";

  SceneSession session;
  TyreMarks* marks = nullptr;
  TyreSmoke* smoke = nullptr;
};

TEST_F(DrivingEffects, ASlideLaysDarkMarksAndSmokesWhileRollingStraightLeavesNone) {
  run("input gas 0.25\nwait 2.5\n");
  EXPECT_EQ(marks->segmentCount(), 0) << "a straight run leaves no marks";
  EXPECT_EQ(puffs(), 0u);
  run(kSlide);
  EXPECT_GT(marks->segmentCount(), 20);
  EXPECT_GT(marks->strongestMark(), 0.5f);
  EXPECT_GT(puffs(), 20u);
  // Every quad lies on the road, a little above it.
  const Bounds box = marks->mesh()->bounds();
  EXPECT_GT(box.min.y, -0.05f);
  EXPECT_LT(box.max.y, 0.2f);
}

TEST_F(DrivingEffects, MarksFadeAndTheirRingKeepsItsCapacity) {
  marks->capacity = 24;
  marks->lifetime = 2.0f;
  run(kSlide);
  EXPECT_EQ(marks->segmentCount(), 24) << "the oldest quads are reused, not added to";
  EXPECT_LE(marks->mesh()->vertexCount(), 24u * 4u);
  run("input gas 0\ninput steer 0\nwait 2.5\n");
  EXPECT_EQ(marks->segmentCount(), 0) << "faded away after their lifetime";
  EXPECT_FLOAT_EQ(marks->strongestMark(), 0.0f);
}

TEST_F(DrivingEffects, ACrashThrowsSparksByItsStrengthAndAJumpThumpsOnLanding) {
  auto* effects = TheManager::carController.get()->gameObject().getComponent<ImpactEffects>();
  ASSERT_NE(effects, nullptr);
  // Square into the slalom's right-hand barrier (x = 14) at 50 km/h.
  place({8.0f, 0.45f, 80.0f}, 90.0f, 50.0f / 3.6f);
  for (int frame = 0; frame < 60 && effects->impactsShown() == 0; ++frame)
    session.engine().frame(1.0f / 60.0f);
  run("frames 2\n");
  EXPECT_GT(effects->sparks()->particleCount(), 30u) << "a shower from the contact";
  run("wait 1\n");
  EXPECT_EQ(effects->impactsShown(), 1);
  EXPECT_GT(effects->lastImpactStrength(), 0.6f);
  // Off the ramp at speed: the car flies and the landing shows.
  place({-30.0f, 0.45f, 70.0f}, 0.0f, 70.0f / 3.6f);
  run("input gas 1\nwait 4\n");
  EXPECT_GE(effects->landingsShown(), 1);
  EXPECT_GT(effects->lastLandingStrength(), 0.2f);
}

TEST_F(DrivingEffects, ThePadsEdgeWallKeepsTheCarOnThePad) {
  place({60.0f, 0.45f, 180.0f}, 0.0f, 70.0f / 3.6f);
  run("wait 2\n");
  const Vec3 at = TheManager::carController.get()->rigidbody()->position();
  EXPECT_LT(at.z, 200.0f) << "stopped by the wall at the edge";
  EXPECT_GT(at.y, -0.5f) << "still on the pad";
}

TEST_F(DrivingEffects, TheHeadLampLightsTheRoadFromDuskToDawnOrWhenSwitchedByHand) {
  Light* lamp = CurrentCar::headLight.get();
  Sky* sky = session.engine().findComponent<Sky>();
  ASSERT_NE(lamp, nullptr);
  ASSERT_NE(sky, nullptr);
  sky->setHour(12.0f);
  run("frames 1\n");
  EXPECT_FALSE(lamp->enabled()) << "no beams in daylight";
  run("key L\nframes 1\n");
  EXPECT_TRUE(lamp->enabled()) << "switched on by hand at noon";
  run("key L\nframes 1\n");
  EXPECT_FALSE(lamp->enabled());
  sky->setHour(19.0f);
  run("frames 1\n");
  EXPECT_TRUE(lamp->enabled()) << "on at dusk";
  run("key L\nframes 1\n");  // switched off by hand: it stays off through the night
  sky->setHour(23.0f);
  run("frames 1\n");
  EXPECT_FALSE(lamp->enabled());
  sky->setHour(9.0f);
  run("frames 1\n");
  EXPECT_FALSE(lamp->enabled());
}

TEST_F(DrivingEffects, TheCockpitViewShowsADashboardWithWorkingDials) {
  auto* dash = session.engine().findComponent<CockpitDashboard>();
  ASSERT_NE(dash, nullptr);
  run("frames 1\n");
  EXPECT_FALSE(dash->shown()) << "not from behind the car";
  EXPECT_FLOAT_EQ(dash->hiddenInCockpit.get()->alpha(), 1.0f);
  run("key C\nkey C\ninput gas 1\ninput steer 1\nwait 1.5\n");
  ASSERT_TRUE(dash->shown()) << "the camera key's second press: the cockpit";
  EXPECT_FLOAT_EQ(dash->hiddenInCockpit.get()->alpha(), 0.0f) << "the dials replace the readout";
  const VehicleController& car = *TheManager::carController.get();
  const auto turned = [](const Ref<Widget>& w) {  // clockwise degrees, -180..180
    const Quat q = w.get()->transform().localRotation();
    return -std::remainder(2.0f * std::atan2(q.z, q.w) * kRadToDeg, 360.0f);
  };
  EXPECT_NEAR(turned(dash->revNeedle), CockpitDashboard::needleAngle(car.rpm(), 8000.0f), 0.5f);
  EXPECT_NEAR(turned(dash->speedNeedle), CockpitDashboard::needleAngle(car.speed(), 240.0f), 0.5f);
  EXPECT_GT(car.speed(), 10.0f);
  EXPECT_GT(car.input.steer, 0.5f);
  EXPECT_NEAR(turned(dash->wheel),
              std::remainder(car.input.steer * CockpitDashboard::kWheelTurn, 360.0f), 1.0f)
      << "the wheel turned right with the car's steering";
}

TEST(ImpactStrength, GrowsWithTheClosingSpeedAndTheTimeInTheAir) {
  const struct {
    float closing, strength;
  } crashes[] = {{2.0f, 0.0f}, {3.0f, 0.1f}, {9.0f, 0.55f}, {15.0f, 1.0f}, {40.0f, 1.0f}};
  for (const auto& c : crashes)
    EXPECT_NEAR(ImpactEffects::impactStrength(c.closing), c.strength, 1e-4f) << c.closing;
  EXPECT_EQ(ImpactEffects::landingStrength(0.1f), 0.0f) << "a kerb hop is no landing";
  EXPECT_LT(ImpactEffects::landingStrength(0.5f), ImpactEffects::landingStrength(1.0f));
  EXPECT_FLOAT_EQ(ImpactEffects::landingStrength(3.0f), 1.0f);
}

}  // namespace
}  // namespace cs
