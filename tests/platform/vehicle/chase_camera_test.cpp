/*
 * Follows a test car with a chase camera and checks where the rig stands, where it looks and how
 * wide the view is. SetUp builds the rig with a render camera below it and a hood mount on the
 * car. Each case then runs frames, optionally with a driver holding the pedals, and compares the
 * rig's transform with the car's. The chase camera moves its own object and writes the field of
 * view to the child camera.
 */
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/driving_test_world.h"

namespace cs::testing {
namespace {

// The driving test world with a chase camera (and a render camera below it) following the car,
// and a hood mount on the car.
class ChaseCameraTest : public ::testing::Test {
 protected:
  DrivingTestWorld world;
  ChaseCamera* chase = nullptr;
  Camera* camera = nullptr;
  GameObject* hood = nullptr;

  void SetUp() override {
    GameObject& rig = world.engine.createObject("ChaseCamera");
    chase = &rig.addComponent<ChaseCamera>();
    chase->target = &world.car().gameObject();
    camera = &world.engine.createObject("MainCamera", &rig).addComponent<Camera>();
    // The mount is an object of this fixed name below the car. No cockpit mount is made, which the
    // view switching case depends on.
    hood = &world.engine.createObject(ChaseCamera::kHoodMountName, &world.car().gameObject());
    hood->transform().setLocalPosition({0.0f, 0.6f, 1.0f});
  }
  /// Frames of 1/50 s: one physics step and one late update each.
  void frames(int count, const DrivingTestWorld::Driver& driver = {}) {
    for (int i = 0; i < count; ++i) {
      VehicleController& c = world.car();
      // Inputs are released before each frame, so a driver must write what it holds every time.
      // Its time argument is always 0 here.
      c.input.gas = c.input.brake = c.input.handbrake = c.input.steer = 0.0f;
      if (driver) driver(c, 0.0f);
      world.engine.frame(Time::kFixedDelta);
    }
  }
};

TEST_F(ChaseCameraTest, TrailsBehindAndAboveTheCarLookingAtIt) {
  frames(10);
  const Vec3 car = world.car().transform().position();
  const Vec3 at = chase->transform().position();
  // The car starts unturned with its nose along +z, so behind it means a smaller z.
  EXPECT_NEAR(at.z, car.z - chase->distance, 0.05f);
  EXPECT_NEAR(at.y, car.y + chase->height, 0.05f);
  const Vec3 look = chase->transform().forward();
  EXPECT_GT(look.z, 0.9f);
  EXPECT_LT(look.y, 0.0f) << "looking down at the car";
  EXPECT_NEAR(camera->fieldOfView, chase->minFOV, 0.05f) << "standing still: the narrow view";
}

TEST_F(ChaseCameraTest, SwingsRoundBehindATurnedCarAtItsRotationDamping) {
  frames(5);
  // A quarter turn about y takes the nose from +z to +x, so the camera's place moves from behind
  // in z to behind in x.
  world.car().rigidbody()->teleport(world.car().transform().position(),
                                    glm::angleAxis(kPi / 2.0f, Vec3(0, 1, 0)));
  frames(1);
  const float early = chase->transform().position().x;
  frames(150);
  const Vec3 car = world.car().transform().position();
  // After one frame the camera must still be more than 1 m short of its final place.
  EXPECT_GT(early, car.x - chase->distance + 1.0f) << "it does not jump round at once";
  EXPECT_NEAR(chase->transform().position().x, car.x - chase->distance, 0.1f)
      << "behind the car's new nose (+x)";
}

TEST_F(ChaseCameraTest, FieldOfViewWidensWithSpeedWithinItsRange) {
  // 300 frames of 1/50 s are 6 s of full gas.
  frames(300, [](VehicleController& c, float) { c.input.gas = 1.0f; });
  const float speed = world.car().speed();
  ASSERT_GT(speed, 80.0f);
  // The view widens linearly with speed and stops at maxFOV once speed reaches maxFOVSpeed: at
  // half that speed it is midway between the two ends.
  const float expected =
      chase->minFOV + (chase->maxFOV - chase->minFOV) * std::min(speed / chase->maxFOVSpeed, 1.0f);
  EXPECT_NEAR(camera->fieldOfView, expected, 0.5f);
  EXPECT_GT(camera->fieldOfView, chase->minFOV + 3.0f);
  EXPECT_LE(camera->fieldOfView, chase->maxFOV);
}

TEST_F(ChaseCameraTest, HoodViewSitsOnTheMountAndSwitchingCyclesBack) {
  frames(5);
  chase->switchView();
  EXPECT_EQ(chase->view(), ChaseCamera::View::Hood);
  frames(1);
  EXPECT_NEAR(glm::length(chase->transform().position() - hood->transform().position()), 0.0f,
              1e-3f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, chase->firstPersonFOV);
  chase->switchView();  // no cockpit mount on this car: straight back to third person
  EXPECT_EQ(chase->view(), ChaseCamera::View::ThirdPerson);
  chase->setView(ChaseCamera::View::Cockpit);
  // Asking directly for a view that has no mount leaves the camera in third person.
  EXPECT_EQ(chase->view(), ChaseCamera::View::ThirdPerson) << "a view without its mount";
}

TEST_F(ChaseCameraTest, ShakeMovesTheCameraUntilStopped) {
  // The rest position is the reference for every later distance, so the suspension must not be
  // moving any more.
  frames(100);  // the car settled on its springs, the camera at rest behind it
  const Vec3 still = chase->transform().position();
  chase->shakeStrength = {0.05f, 0.04f, 0.0f};
  float moved = 0.0f;
  // The largest of 20 samples is kept, as a single frame of the shake may happen to lie close to
  // the rest position.
  for (int i = 0; i < 20; ++i) {
    frames(1);
    moved = std::max(moved, glm::length(chase->transform().position() - still));
  }
  EXPECT_GT(moved, 0.01f);
  // The strengths 0.05 and 0.04 combine to at most about 0.064 m, which leaves a little slack.
  EXPECT_LT(moved, 0.08f) << "within the strength";
  chase->stopShake();
  frames(1);
  EXPECT_NEAR(glm::length(chase->transform().position() - still), 0.0f, 1e-3f);

  chase->shake({0.2f, 0.2f, 0.0f}, 0.5f);  // a one-off that fades out
  frames(5);
  EXPECT_GT(glm::length(chase->transform().position() - still), 1e-3f);
  // Together with the 5 frames above this is 0.7 s, past the shake's 0.5 s, so the camera is back
  // at rest without a call to stopShake.
  frames(30);
  EXPECT_NEAR(glm::length(chase->transform().position() - still), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace cs::testing
