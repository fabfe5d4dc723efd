/*
 * Checks that the open world's look follows the hour: wall material, lamps, view distance and
 * shadows. A test puts an hour into TheManager's static field, loads Freeroam, and from then on
 * reads the hour from the manager's sky, which it can also move directly. After a change of hour a
 * few frames have to run before the look is compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "driving/game_play_manager.h"
#include "driving/menu_controller.h"
#include "driving/world_builder.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/sky.h"
#include "scene_session.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// The open world's day and night: the sky's clock decides, the buildings' windows and the
// street lamps follow it, and the hour goes on into the next drive.
class FreeroamDayNight : public ::testing::Test {
 protected:
  // The hour is static and outlives the session, so it would otherwise leak into later tests in
  // the same process.
  void TearDown() override { TheManager::theGameHour = 0.0f; }
  void start(float hour) {
    ASSERT_TRUE(s.started()) << s.startError();
    // Has to come before the scene is loaded, because the sky takes its starting hour from here.
    TheManager::theGameHour = hour;
    run("scene Freeroam\nframes 3\n");
  }
  GamePlayManager& manager() {
    return *s.engine().find("GamePlayManager")->getComponent<GamePlayManager>();
  }
  Sky& sky() { return *manager().sky; }
  const Material& facade() { return *world::surface("facade_grey"); }
  bool lampsOn() { return s.engine().find("World/StreetLampLights")->activeSelf(); }
  float farClip() { return TheManager::mainGamePlayCam->farClip; }
  void run(const std::string& script) { ASSERT_EQ(s.run(script), 0) << s.err(); }

  SceneSession s;
};

TEST_F(FreeroamDayNight, AtNightTheWindowsGlowTheLampsLightTheStreetAndTheViewIsShort) {
  start(22.0f);
  EXPECT_TRUE(manager().nightTime);
  EXPECT_EQ(facade().kind(), ShaderKind::Unlit) << "the walls light themselves";
  EXPECT_TRUE(lampsOn());
  EXPECT_FLOAT_EQ(farClip(), 250.0f);
  EXPECT_FALSE(manager().directionalLight->shadows);
}

TEST_F(FreeroamDayNight, TheLookFollowsTheSkyIntoTheDayAndBack) {
  start(12.0f);
  EXPECT_FALSE(manager().nightTime);
  EXPECT_EQ(facade().kind(), ShaderKind::Terrain) << "sunlit walls";
  EXPECT_FALSE(lampsOn());
  // Kept so that the return to day can be checked against the very same texture, not just against
  // the kind of shader.
  const auto dayPicture = facade().getTexture(Material::kMainTex);
  sky().setHour(21.0f);
  run("frames 2\n");
  EXPECT_TRUE(manager().nightTime);
  EXPECT_TRUE(lampsOn());
  EXPECT_NE(facade().getTexture(Material::kMainTex), dayPicture) << "the night windows";
  sky().setHour(9.0f);
  run("frames 2\n");
  EXPECT_FALSE(manager().nightTime);
  EXPECT_EQ(facade().kind(), ShaderKind::Terrain);
  EXPECT_EQ(facade().getTexture(Material::kMainTex), dayPicture);
  EXPECT_FALSE(lampsOn());
}

TEST_F(FreeroamDayNight, TheClockRunsAndThePauseMenuCarriesTheHourIntoTheNextScene) {
  start(18.0f);
  EXPECT_FALSE(manager().nightTime);
  run("wait 20\n");  // the sun sets a little after six
  // The tolerance leaves room for the three frames that start() runs before the wait.
  EXPECT_NEAR(sky().hour(), 18.0f + 20.0f * GamePlayManager::kSkyHoursPerSecond, 0.02f);
  EXPECT_TRUE(manager().nightTime);
  run("click DrivingHud/Hud/PauseButton\nframes 2\n");
  EXPECT_NEAR(TheManager::theGameHour, sky().hour(), 1e-4f);
  // Loads the scene without start(), which would overwrite the hour that the pause has just
  // stored.
  run("scene Freeroam\nframes 2\n");
  EXPECT_TRUE(manager().nightTime) << "the next drive starts at the same hour";
}

}  // namespace
}  // namespace cs
