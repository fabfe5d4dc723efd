// Escape pauses the test track: a small panel with resume, reset and quit, game time stopped
// while it is open.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scene_session.h"
#include "state/the_manager.h"

namespace cs {
namespace {

constexpr const char* kPanel = "PausePanel/Content";
constexpr const char* kWindow = "PausePanel/Content/Window/";

// GoogleTest builds a new fixture for each test, so a pause or a quit request from one test never
// reaches the next.
class TestTrackPause : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.started()) << s.startError();
    ASSERT_EQ(s.run("scene TestTrack\nwait 0.5\n"), 0) << s.err();
  }
  // False both when the panel doesn't exist and when it or a parent is inactive, so a closed panel
  // need not be in the scene.
  bool open() {
    GameObject* o = s.engine().find(kPanel);
    return o && o->activeInHierarchy();
  }
  Vec3 carAt() { return TheManager::carController->rigidbody()->position(); }
  // A failed ASSERT here leaves only this helper; the calling test carries on with its next line.
  void run(const std::string& script) { ASSERT_EQ(s.run(script), 0) << s.err(); }

  SceneSession s;
};

TEST_F(TestTrackPause, EscapeStopsTheGameAndResumeGoesOn) {
  EXPECT_FALSE(open());
  run("input gas 1\nwait 1\nkey Escape\n");
  EXPECT_TRUE(open());
  EXPECT_FLOAT_EQ(s.engine().time().timeScale(), 0.0f);
  const Vec3 paused = carAt();
  // The gas is still held from the first script, so a car that wasn't frozen would show movement
  // here, and after the resume it drives on without new input.
  run("wait 1\n");
  EXPECT_LT(glm::distance(carAt(), paused), 1e-4f) << "nothing moves while paused";
  run(std::string("click ") + kWindow + "ResumeButton\nwait 0.5\n");
  EXPECT_FALSE(open());
  EXPECT_GT(glm::distance(carAt(), paused), 1.0f) << "and drives on";
  run("key Escape\n");
  EXPECT_TRUE(open());
  run("key Escape\n");
  EXPECT_FALSE(open()) << "the same key closes it";
}

TEST_F(TestTrackPause, ResetPutsTheCarOnItsStartAndQuitEndsTheGame) {
  // The gas is let go before the pause; still held, it would drive the car off its start in the
  // second after the reset.
  run("input gas 1\nwait 2\ninput gas 0\nkey Escape\n");
  run(std::string("click ") + kWindow + "ResetButton\nwait 1\n");
  EXPECT_FALSE(open());
  // Height is left out: only the ground distance from the world origin counts.
  EXPECT_LT(glm::length(Vec3(carAt().x, 0.0f, carAt().z)), 0.5f);
  EXPECT_FALSE(s.engine().quitRequested());
  run(std::string("key Escape\nclick ") + kWindow + "QuitButton\n");
  EXPECT_TRUE(s.engine().quitRequested());
}

}  // namespace
}  // namespace cs
