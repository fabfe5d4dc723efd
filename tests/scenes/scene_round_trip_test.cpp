// A whole session across scenes: test track, car gallery, test track, UI gallery, test track,
// driving (or playing) in each. Leaving a scene lets go of every static link into it, and each
// visit of the test track builds the same world again: nothing dangles, nothing piles up.
#include <gtest/gtest.h>

#include <string>

#include "cars/current_car.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scene_session.h"
#include "state/driving_scene_context.h"
#include "state/the_manager.h"

namespace cs {
namespace {

/// Every static link into a scene is empty.
void expectNoSceneLinks(Engine& engine) {
  EXPECT_EQ(TheManager::carController.get(), nullptr);
  EXPECT_EQ(TheManager::menuController.get(), nullptr);
  EXPECT_EQ(TheManager::mainGamePlayCam.get(), nullptr);
  EXPECT_EQ(TheManager::offroadAudioSource.get(), nullptr);
  EXPECT_EQ(TheManager::defaultOffroadParticle.get(), nullptr);
  EXPECT_EQ(TheManager::nosLightEffectParent.get(), nullptr);
  EXPECT_EQ(TheManager::skidMat, nullptr) << "the skid material goes with its scene";
  EXPECT_EQ(CurrentCar::carObject.get(), nullptr);
  EXPECT_EQ(CurrentCar::chaseCamera.get(), nullptr);
  EXPECT_EQ(DrivingSceneContext::of(engine), nullptr);
}

TEST(SceneRoundTrip, EveryVisitOfTheTrackBuildsTheSameWorldAndLeavesNothingBehind) {
  SceneSession s;
  ASSERT_TRUE(s.started()) << s.startError();
  std::size_t trackObjects = 0;
  const char* trips[] = {"TestTrack", "CarGallery", "TestTrack", "UiGallery", "TestTrack"};
  Ref<GameObject> lastCar;
  for (const char* scene : trips) {
    SCOPED_TRACE(scene);
    ASSERT_EQ(s.run(std::string("scene ") + scene + "\nwait 0.5\n"), 0) << s.err();
    EXPECT_EQ(lastCar.get(), nullptr) << "the last scene's car is gone";
    if (std::string(scene) != "TestTrack") {
      expectNoSceneLinks(s.engine());
      // Keys and fingers in a scene without a car do nothing harmful.
      ASSERT_EQ(s.run("input gas 1\ninput steer -1\nwait 0.5\ninput gas 0\ninput steer 0\n"), 0)
          << s.err();
      continue;
    }
    VehicleController* car = TheManager::carController.get();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(TheManager::menuController.get(), nullptr);
    ASSERT_NE(DrivingSceneContext::of(s.engine()), nullptr);
    lastCar = &car->gameObject();
    if (trackObjects == 0) trackObjects = s.engine().objectCount();
    EXPECT_EQ(s.engine().objectCount(), trackObjects) << "the same world each visit";
    // Drive: gas with a little steering, then the nitro, then the brake.
    ASSERT_EQ(s.run("input gas 1\ninput steer 0.5\nwait 1.5\ninput boost 1\nwait 0.5\n"
                    "input boost 0\ninput gas 0\ninput steer 0\ninput brake 1\nwait 0.5\n"
                    "input brake 0\n"),
              0)
        << s.err();
    EXPECT_GT(glm::length(lastCar->transform().position()), 5.0f) << "the car drove";
  }
}

}  // namespace
}  // namespace cs
