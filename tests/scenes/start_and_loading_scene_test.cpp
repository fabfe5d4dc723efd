#include <gtest/gtest.h>

#include <set>

#include "platform/core/engine.h"
#include "rewards/ads_control.h"
#include "rewards/rotary_table_panel.h"
#include "scene_session.h"
#include "state/scene_loader_manager.h"

namespace cs {
namespace {

bool shown(Engine& engine, const char* path) {
  GameObject* o = engine.find(path);
  return o && o->activeInHierarchy();
}

TEST(StartScene, AFreshSaveGoesToTheGarageWithTheFirstRunKeys) {
  SceneSession s;
  ASSERT_TRUE(s.started()) << s.startError();
  ASSERT_EQ(s.run("scene Start\nframes 3\n"), 0) << s.err();
  EXPECT_EQ(s.engine().scenes().activeScene(), "MainGarage");
  ASSERT_NE(AdsControl::instance(), nullptr) << "the advert glue survives the load";
  EXPECT_EQ(s.run("expect-key GameStatus 1\nexpect-key CurrentCarID 010\nexpect-key 010 1\n"
                  "expect-key CurrentGraphicsLevel 1\nexpect-key DistanceUnit KM\n"
                  "expect-key AudioVolume 1\nexpect-key CarViewDistanceMultiplier 1\n"
                  "expect-key rewards 1\nexpect-key isNewUserLogin false\n"),
            0)
      << s.err();
  EXPECT_TRUE(shown(s.engine(), "GarageCanvas/Overlay/SignIn/SignPanel"))
      << "a new day opens the sign-in by itself";
  // Back to the garage later the same day: nothing is set up twice.
  s.save().setInt("Cash", 777);
  ASSERT_EQ(s.run("scene MainGarage\nframes 2\n"), 0) << s.err();
  EXPECT_EQ(s.run("expect-key GameStatus 1\nexpect-key rewards 1\nexpect-key Cash 777\n"), 0)
      << s.err();
}

TEST(SceneLoader, TheOpenWorldGetsTheWheelAndAMapSceneLoadsAtOnce) {
  SceneSession s;
  ASSERT_TRUE(s.started()) << s.startError();
  ASSERT_EQ(s.run("scene Start\nframes 3\nclick GarageCanvas/Overlay/SignIn/SignPanel/Panel/Close\n"
                  "click GarageCanvas/Hud/Menu/FreeRoam\nframes 2\n"),
            0)
      << s.err();
  EXPECT_EQ(s.engine().scenes().activeScene(), "SceneLoader");
  EXPECT_EQ(SceneLoaderManager::sceneNameToLoad, "Freeroam");
  EXPECT_TRUE(shown(s.engine(), "LoaderCanvas/Wheel"));
  EXPECT_FALSE(shown(s.engine(), "LoaderCanvas/Loading"));
  // The spin needs a video: our own clip, five seconds, then the draw.
  ASSERT_EQ(s.run("click LoaderCanvas/Wheel/Panel/Disc/Spin\nwait 5.5\n"), 0) << s.err();
  auto* wheel = s.engine().findComponent<RotaryTablePanel>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->isOnClickPlaying || wheel->drawEnd) << "the watched video spun the wheel";

  // A map scene (the test track) loads at once, through the loading bar.
  ASSERT_EQ(s.run("scene MainGarage\nframes 2\n"
                  "click GarageCanvas/Overlay/SignIn/SignPanel/Panel/Close\n"
                  "click GarageCanvas/Hud/Menu/Drive\nframes 2\n"),
            0)
      << s.err();
  EXPECT_EQ(s.engine().scenes().activeScene(), "SceneLoader");
  EXPECT_FALSE(shown(s.engine(), "LoaderCanvas/Wheel"));
  EXPECT_TRUE(shown(s.engine(), "LoaderCanvas/Loading"));
  auto* loader = s.engine().findComponent<SceneLoaderManager>();
  ASSERT_NE(loader, nullptr);
  EXPECT_GT(loader->progress(), 0.0f);
  EXPECT_LT(loader->progress(), 1.0f) << "the bar is part-way while the steps run";
  ASSERT_EQ(s.run("frames 8\n"), 0) << s.err();
  EXPECT_EQ(s.engine().scenes().activeScene(), "TestTrack");
}

TEST(SceneOpenerButton, ATrialCarEndsOnTheWayOutAndAnOwnedCarStays) {
  struct Case {
    const char* name;
    const char* setup;
    const char* expectCar;
    int ownership;
  };
  const Case cases[] = {
      {"trial car", "set-key 090 int 1\nset-key 090Test int 1\nset-key CurrentCarID string 090\n",
       "010", 0},
      {"owned car", "set-key 090 int 1\nset-key CurrentCarID string 090\n", "090", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneSession s;
    ASSERT_TRUE(s.started()) << s.startError();
    ASSERT_EQ(s.run(std::string("scene Start\nframes 3\n") + c.setup +
                    "click GarageCanvas/Overlay/SignIn/SignPanel/Panel/Close\n"
                    "click GarageCanvas/Hud/Menu/Drive\nframes 1\n"),
              0)
        << s.err();
    EXPECT_EQ(s.save().getString("CurrentCarID"), c.expectCar);
    EXPECT_EQ(s.save().getInt("090"), c.ownership);
    EXPECT_EQ(s.save().getInt("090Test"), 0);
  }
}

}  // namespace
}  // namespace cs
