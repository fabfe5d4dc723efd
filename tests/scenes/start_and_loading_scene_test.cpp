#include <gtest/gtest.h>

#include <set>

#include "garage/garage_rewards_links.h"
#include "garage/main_garage_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "rewards/ads_control.h"
#include "rewards/rotary_table_panel.h"
#include "scene_session.h"
#include "state/main_menu.h"
#include "state/scene_loader_manager.h"
#include "state/scene_opener_button.h"

namespace cs {
namespace {

constexpr const char* kDrive = "GarageCanvas/Menus/FirstMenu/Buttons/DriveButton";
constexpr const char* kFreeMode = "GarageCanvas/Menus/DriveMenu/Modes/FreeModeButton";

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
  // The garage's free mode leaves through the loading scene for the open world (the test track
  // until the open world exists).
  ASSERT_EQ(
      s.run("scene Start\nframes 3\nclick GarageCanvas/Overlay/SignIn/SignPanel/Panel/Close\n"
            "click " +
            std::string(kDrive) + "\nwait 1.1\nclick " + kFreeMode + "\nwait 0.3\nframes 2\n"),
      0)
      << s.err();
  EXPECT_EQ(s.engine().scenes().activeScene(), "SceneLoader");
  const bool openWorld = s.engine().scenes().has("Freeroam");
  EXPECT_EQ(SceneLoaderManager::sceneNameToLoad, openWorld ? "Freeroam" : "TestTrack");

  // Before the open world the loader offers the wheel.
  SceneLoaderManager::sceneNameToLoad = "Freeroam";
  ASSERT_EQ(s.run("scene SceneLoader\nframes 2\n"), 0) << s.err();
  EXPECT_TRUE(shown(s.engine(), "LoaderCanvas/Wheel"));
  EXPECT_FALSE(shown(s.engine(), "LoaderCanvas/Loading"));
  // The spin needs a video: our own clip, five seconds, then the draw.
  ASSERT_EQ(s.run("click LoaderCanvas/Wheel/Panel/Disc/Spin\nwait 5.5\n"), 0) << s.err();
  auto* wheel = s.engine().findComponent<RotaryTablePanel>();
  ASSERT_NE(wheel, nullptr);
  EXPECT_TRUE(wheel->isOnClickPlaying || wheel->drawEnd) << "the watched video spun the wheel";

  // A map scene (an arena, the test track until it exists) loads at once, through the bar.
  s.save().setInt("Map020", 1);
  ASSERT_EQ(s.run("scene MainGarage\nframes 2\n"
                  "click GarageCanvas/Overlay/SignIn/SignPanel/Panel/Close\n"
                  "click GarageCanvas/Menus/FirstMenu/Buttons/MapsButton\nwait 0.5\n"
                  "click GarageCanvas/Menus/MapsMenu/RightMapArrow\nwait 1\n"
                  "click GarageCanvas/Menus/MapsMenu/StartButton\nwait 0.3\nframes 2\n"),
            0)
      << s.err();
  EXPECT_EQ(s.engine().scenes().activeScene(), "SceneLoader");
  EXPECT_FALSE(shown(s.engine(), "LoaderCanvas/Wheel"));
  EXPECT_TRUE(shown(s.engine(), "LoaderCanvas/Loading"));
  auto* loader = s.engine().findComponent<SceneLoaderManager>();
  ASSERT_NE(loader, nullptr);
  EXPECT_GT(loader->progress(), 0.0f);
  EXPECT_LT(loader->progress(), 1.0f) << "the bar is part-way while the steps run";
  ASSERT_EQ(s.run("frames 20\n"), 0) << s.err();
  EXPECT_EQ(s.engine().scenes().activeScene(),
            s.engine().scenes().has("DriftArena") ? "DriftArena" : "TestTrack");
}

TEST(SceneOpenerButton, ATrialCarEndsOnTheWayOutAndAnOwnedCarStays) {
  struct Case {
    const char* name;
    bool trial;  // tried after a video in the showroom, else bought before
    const char* expectCar;
    int ownership;
  };
  const Case cases[] = {{"trial car", true, "010", 0}, {"owned car", false, "030", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneSession s;
    ASSERT_TRUE(s.started()) << s.startError();
    ASSERT_EQ(s.run("scene Start\nframes 3\n"), 0) << s.err();
    if (!c.trial) s.save().setInt("030", 1);
    GarageLinks::videoProvider = [](std::string_view) { return true; };
    ASSERT_EQ(s.run("scene MainGarage\nframes 2\n"
                    "click GarageCanvas/Overlay/SignIn/SignPanel/Panel/Close\n"
                    "click GarageCanvas/Menus/CarSelection/NextCarButton\nclick "
                    "GarageCanvas/Menus/CarSelection/NextCarButton\n"),
              0)
        << s.err();
    if (c.trial) s.engine().findComponent<MainGarageManager>()->TryCar();
    GarageLinks::videoProvider = nullptr;
    EXPECT_EQ(s.save().getInt("030"), 1) << "the car drives";
    ASSERT_EQ(s.run("click " + std::string(kDrive) + "\nwait 1.1\nclick " + kFreeMode +
                    "\nwait 0.4\nframes 10\n"),
              0)
        << s.err();
    EXPECT_EQ(s.save().getString("CurrentCarID"), "030") << "the drive is in the chosen car";
    // The drive's way out is a scene-opener button.
    GameObject& back = s.engine().createObject("BackToGarage");
    auto& opener = back.addComponent<SceneOpenerButton>();
    opener.sceneName = "MainGarage";
    opener.OnClick();
    EXPECT_EQ(s.save().getString("CurrentCarID"), c.expectCar);
    EXPECT_EQ(s.save().getInt("030"), c.ownership);
    EXPECT_EQ(s.save().getInt("030Test"), 0);
  }
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

// A run that begins in the start scene goes on to the garage, unless something else was loaded
// before the start scene's first frame (a script's first command): that later choice stands.
TEST(StartScene, GoesToTheGarageOnlyWhenNothingElseWasLoadedSince) {
  struct Case {
    const char* script;
    const char* endsIn;
  };
  for (const Case& c : {Case{"wait 1\n", "MainGarage"},
                        Case{"scene Freeroam\nwait 1\nprint-key CurrentCarID\n", "Freeroam"},
                        Case{"scene Start\nwait 1\n", "MainGarage"}}) {
    SceneSession s("Start");
    ASSERT_TRUE(s.started()) << s.startError();
    ASSERT_EQ(s.run(c.script), 0) << c.script << s.err();
    EXPECT_EQ(s.engine().scenes().activeScene(), c.endsIn) << c.script;
    EXPECT_NE(AdsControl::instance(), nullptr) << c.script << "the advert glue lives on";
  }
}

TEST(MainMenu, BackToTheStartGoesToTheGarageWithTheSameAdvertGlue) {
  SceneSession s;
  ASSERT_TRUE(s.started()) << s.startError();
  ASSERT_EQ(s.run("scene Start\nframes 3\n"), 0) << s.err();
  AdsControl* ads = AdsControl::instance();
  ASSERT_NE(ads, nullptr);
  GameObject& pause = s.engine().createObject("Pause");
  s.engine().createObject("MenuPause", &pause);
  auto& menu = pause.addComponent<MainMenu>();
  ASSERT_NE(menu.menuPause.get(), nullptr);
  menu.SceneLoad();
  ASSERT_EQ(s.run("frames 3\n"), 0) << s.err();
  EXPECT_EQ(s.engine().scenes().activeScene(), "MainGarage");
  EXPECT_EQ(AdsControl::instance(), ads) << "one advert glue for the whole run";
  EXPECT_EQ(s.engine().findComponents<AdsControl>().size(), 1u);
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

// The sign-in and the market without a mouse: arrows move the focus, Enter presses, Escape
// closes the top panel.
TEST(GarageKeys, TheSignInAndTheMarketWorkFromTheKeyboard) {
  SceneSession s;
  ASSERT_TRUE(s.started()) << s.startError();
  ASSERT_EQ(s.run("scene Start\nframes 3\n"), 0) << s.err();
  ASSERT_TRUE(shown(s.engine(), "GarageCanvas/Overlay/SignIn/SignPanel"));
  // Focus starts top-left (the close button), then down to the take buttons: CLAIM is left.
  ASSERT_EQ(s.run("key Down\nkey Down\nkey Left\nkey Return\nframes 2\n"), 0) << s.err();
  EXPECT_EQ(s.save().getInt("Cash"), 1000) << "CLAIM pressed with Enter";
  ASSERT_TRUE(shown(s.engine(), "GarageCanvas/Overlay/SignIn/SignPanel/Effect"));
  ASSERT_EQ(s.run("key Escape\nkey Escape\n"), 0) << s.err();
  EXPECT_FALSE(shown(s.engine(), "GarageCanvas/Overlay/SignIn/SignPanel")) << "popup, then panel";
  ASSERT_EQ(s.run("click GarageCanvas/Menus/TopBar/CashPill/Plus\nframes 2\n"), 0) << s.err();
  EXPECT_TRUE(shown(s.engine(), "GarageCanvas/Overlay/Market"));
  ASSERT_EQ(s.run("key Escape\n"), 0) << s.err();
  EXPECT_FALSE(shown(s.engine(), "GarageCanvas/Overlay/Market"));
}

}  // namespace
}  // namespace cs
