/*
 * Looks at the single wheels of a standing, rolling or falling car: how far the spring is pressed,
 * what the ground contact reports, how the spin matches the road and where the visible wheel is
 * drawn. Compression is 0 fully extended and 0.5 at rest, and several checks build on that. The
 * wheels are reached through the car, and settings on them are made before the first step.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/vehicle/driving_test_world.h"

namespace cs::testing {
namespace {

TEST(WheelCollider, CarRestsAtItsTargetPositionWithoutBuzzOrCreep) {
  for (bool sphere : {false, true}) {
    SCOPED_TRACE(sphere ? "sphere cast wheels" : "ray wheels");
    DrivingTestWorld world;
    for (WheelCollider* w : world.car().wheels()) w->useSphereCast = sphere;
    world.simulate(1.0f);
    const Vec3 settled = world.car().transform().position();
    for (const WheelCollider* w : world.car().wheels()) {
      EXPECT_TRUE(w->isGrounded());
      EXPECT_NEAR(w->compression(), 0.5f, 0.03f)
          << "hangs at targetPosition 0.5 under the car's weight";
    }
    float maxSpeed = 0.0f;
    // 500 steps of 0.02 s are the ten parked seconds. The highest speed is kept as well as the
    // final position, because a car trembling on its springs may still end up where it began.
    for (int i = 0; i < 500; ++i) {
      world.simulate(0.02f);
      maxSpeed = std::max(maxSpeed, glm::length(world.body().velocity()));
    }
    EXPECT_LT(glm::length(world.car().transform().position() - settled), 1e-3f)
        << "ten parked seconds";
    EXPECT_LT(maxSpeed, 0.01f) << "no buzz on the springs";
  }
}

TEST(WheelCollider, HandbrakeHoldsTheCarOnASlope) {
  DrivingTestWorld world;
  // A 12 % ramp rising along +z under the car.
  GameObject& ramp = world.engine.createObject("Ramp");
  ramp.transform().setPosition({0.0f, -0.5f, 0.0f});
  // A rise of 12 in 100 is an angle of about 6.8 degrees, and the minus sign lifts the +z end, so
  // downhill is towards smaller z.
  ramp.transform().setEulerAngles({-std::atan(0.12f) * kRadToDeg, 0.0f, 0.0f});
  ramp.addComponent<BoxCollider>().size = {20.0f, 1.0f, 40.0f};
  world.car().transform().setPosition({0.0f, 1.0f, 0.0f});
  world.simulate(1.5f, [](VehicleController& c, float) { c.input.handbrake = 1.0f; });
  const Vec3 parked = world.car().transform().position();
  world.simulate(10.0f, [](VehicleController& c, float) { c.input.handbrake = 1.0f; });
  EXPECT_LT(glm::length(world.car().transform().position() - parked), 0.01f)
      << "no creep down the hill";

  world.simulate(3.0f);  // released: a car without brakes rolls down
  EXPECT_LT(world.car().transform().position().z, parked.z - 1.0f);
}

TEST(WheelCollider, GroundHitReportsTheSurfaceAndRollingWheelsMatchTheRoad) {
  DrivingTestWorld world;
  world.simulate(0.5f);
  world.simulateUntil(
      10.0f, [](VehicleController& c) { return c.speed() > 50.0f; },
      [](VehicleController& c, float) { c.input.gas = 1.0f; });
  world.simulate(2.0f, [](VehicleController& c, float) { c.input.gas = 0.0f; });  // coast
  // Coasting takes the drive off the wheels, which would otherwise turn faster than the road;
  // after that the rim speed has to match to within 2 percent.
  const float v = world.car().forwardSpeed();
  for (const WheelCollider* w : world.car().wheels()) {
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    EXPECT_EQ(hit.material, &PhysicsMaterial::asphalt());
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_GT(hit.force, 2000.0f);
    EXPECT_NEAR(w->angularVelocity() * w->radius, v, 0.02f * v)
        << "a coasting wheel rolls with the road";
    EXPECT_NEAR(w->rpm(), w->angularVelocity() * 60.0f / (2.0f * kPi), 1e-3f);
    EXPECT_LT(w->skidIntensity(), 0.05f);
  }
}

TEST(WheelCollider, AirborneWheelHasNoHitAndHangsFullyExtended) {
  TestCarDesc desc;
  desc.position.y = 30.0f;
  DrivingTestWorld world(desc);
  world.simulate(0.2f);
  for (const WheelCollider* w : world.car().wheels()) {
    WheelHit hit;
    EXPECT_FALSE(w->isGrounded());
    EXPECT_FALSE(w->getGroundHit(hit));
    EXPECT_FLOAT_EQ(w->compression(), 0.0f);
  }
}

TEST(WheelCollider, VisualPoseFollowsSuspensionSteerCamberAndSpin) {
  DrivingTestWorld world;
  WheelCollider& frontLeft = *world.car().wheels()[0];
  GameObject& model = world.engine.createObject("Model", &world.car().gameObject());
  frontLeft.model = &model;
  frontLeft.camber = 3.0f;
  world.simulate(1.0f, [](VehicleController& c, float) { c.input.steer = 1.0f; });
  // A frame of length 0 brings the late update about without driving the car on, so the model and
  // worldPose describe the same moment.
  world.engine.frame(0.0f);  // late update writes the model
  Vec3 p;
  Quat q;
  frontLeft.worldPose(p, q);
  EXPECT_NEAR(glm::length(model.transform().position() - p), 0.0f, 1e-5f);
  EXPECT_NEAR(p.y, frontLeft.transform().position().y - 0.1f, 0.01f)
      << "half the 0.2 m travel below the mount";
  // The axle is the one axis the spin leaves alone.
  const Vec3 axle = q * Vec3(1, 0, 0);
  // A value below -0.5 means that full lock has swung the axle by more than 30 degrees, since the
  // sine of 30 degrees is 0.5.
  EXPECT_LT(axle.z, -0.5f) << "steered right (nose towards +x), the axle swings round to -z";
  EXPECT_NEAR(axle.y, std::sin(3.0f * kDegToRad), 1e-3f)
      << "a left wheel's top leans outwards, so its inner axle end rises";
}

}  // namespace
}  // namespace cs::testing
