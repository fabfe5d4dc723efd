/*
 * Plays whole drives through the open world and the arenas and checks what they pay and save. The
 * fixture loads Freeroam and lets it run for half a second, then tests place the car, write inputs
 * that stay in force until changed, and let time pass until the menu has closed a drift or jump.
 * Results are read from three places that must agree: the menu's live values, the labels on screen
 * and the save store. Because the save outlives a change of scene within a session, tests also use
 * it to check what carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "driving/car_collision.h"
#include "driving/menu_controller.h"
#include "driving/player_car.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/save/memory_save_store.h"
#include "platform/ui/label.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scene_session.h"
#include "state/number_format.h"
#include "state/scene_loader_manager.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// Scripted drives in the open world. The script writes the inputs a player would; where a
// test needs the car somewhere else than the start, it is put there at rest (or rolling) first.
class FreeroamScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.started()) << s.startError();
    ASSERT_EQ(s.run("scene Freeroam\nwait 0.5\n"), 0) << s.err();
    ASSERT_NE(TheManager::carController.get(), nullptr);
  }
  MenuController& menu() {
    return *s.engine().find("MenuController")->getComponent<MenuController>();
  }
  VehicleController& car() { return *TheManager::carController.get(); }
  void place(const Vec3& at, float yaw, float speed = 0.0f) {
    Rigidbody& body = *car().rigidbody();
    // The yaw turns the velocity as well as the body, so the car rolls in the direction it faces.
    // A negative speed would send it backwards.
    const Quat q = quatFromEulerDegrees({0.0f, yaw, 0.0f});
    body.teleport(at, q);
    body.setVelocity(q * Vec3(0.0f, 0.0f, speed));
    body.setAngularVelocity(Vec3(0.0f));
  }
  std::string label(const char* name) {
    GameObject* o = s.engine().find(name);
    Label* l = o ? o->getComponent<Label>() : nullptr;
    // A missing label gives a text of its own, so a comparison fails with a readable message
    // instead of crashing on null.
    return l ? l->text() : "<none>";
  }
  bool shown(const char* name) {
    GameObject* o = s.engine().find(name);
    return o && o->activeInHierarchy();
  }
  void run(const std::string& script) { ASSERT_EQ(s.run(script), 0) << s.err(); }
  SaveStore& save() { return s.save(); }

  SceneSession s;
};

TEST_F(FreeroamScene, ALongDriftRatesGoodPaysTwoCashAMetreBeyondTwentyRefillsNosAndIsSaved) {
  place({260.0f, 0.05f, -20.0f}, 90.0f);
  car().nos = 0.0f;  // room in the tank for the refill
  run("input gas 1\nwait 3\ninput steer 1\ninput handbrake 1\nwait 0.4\ninput handbrake 0\n");
  std::string bestRating;
  for (int i = 0; i < 6; ++i) {
    run("wait 0.4\n");
    // Keeps the last rating seen while the drift is longer than 20 m. Shorter readings are skipped
    // because their rating belongs to an earlier stage of the drift.
    if (menu().scoreToShow > 20.0f) bestRating = label("ScoreType");
  }
  EXPECT_EQ(bestRating, "GOOD DRIFT!");
  run("input steer 0\ninput gas 0\n");
  // Waits at most 300 frames for the drift to close, in small steps so that the next checks come
  // soon after it does and before the bonus is paid.
  for (int i = 0; i < 60 && menu().driftActivated; ++i) run("frames 5\n");
  ASSERT_FALSE(menu().driftActivated) << "closed a second after the car stopped sliding";
  const float best = save().getFloat("010BestDrift");
  EXPECT_GT(best, 25.0f);
  EXPECT_EQ(save().getInt("Cash"), 0) << "the bonus is paid a second after the drift closes";
  run("wait 1.2\n");
  const int cash = save().getInt("Cash");
  // A drift of 30 m pays (30 - 20) * 2 = 20 cash. The tolerance of 3 absorbs rounding on the way
  // to a whole number.
  EXPECT_NEAR(static_cast<float>(cash), (best - 20.0f) * 2.0f, 3.0f);
  // The tank started at 0, so a drift of 30 m must leave more than 30 * 0.5 - 1 = 14 units.
  EXPECT_GT(car().nos, best * 0.5f - 1.0f) << "half a unit of nitro per metre";
  // The run's drift total equals the best drift because this run had only one. 30 m are stored as
  // 0.03 km.
  EXPECT_NEAR(menu().driftKM, best / 1000.0f, 1e-4f);
  run("click DrivingHud/Hud/PauseButton\nwait 0.1\n");
  EXPECT_NE(label("RunBest").find("BEST DRIFT " + formatNumber(best, NumberFormat::N0) + " m"),
            std::string::npos)
      << label("RunBest");
}

TEST_F(FreeroamScene, ADriftEndedByACrashIsLostSaysWhyAndPaysNothing) {
  place({260.0f, 0.05f, -20.0f}, 90.0f);
  run("input gas 1\nwait 3\ninput steer 1\ninput handbrake 1\nwait 0.4\ninput handbrake 0\n");
  // Stops once the drift has reached 10 m, so that the crash has something to take away.
  for (int i = 0; i < 30 && menu().scoreToShow < 10.0f; ++i) run("frames 5\n");
  ASSERT_TRUE(menu().driftActivated);
  menu().CrashedCar(8.0f);  // what the car's crash event reports
  run("frames 1\n");
  EXPECT_EQ(label("ScoreType"), "LOST!");
  EXPECT_EQ(label("DriftEnd"), "HIT A WALL");
  // Braking for four seconds outlasts the one-second delay of a bonus, so a payment that was
  // merely late would show up here.
  run("input steer 0\ninput gas 0\ninput brake 1\nwait 4\n");
  EXPECT_EQ(save().getInt("Cash"), 0);
  EXPECT_FALSE(menu().driftActivated);
  EXPECT_EQ(menu().lastDriftEnd, "HIT A WALL") << "what it slid after the crash changes nothing";
}

// A short drift that closes without pay says why. Each case is what a player would do on the
// open lot to end it that way; a knock that sends the car on tail first stands for a spin.
TEST_F(FreeroamScene, ADriftThatEndsShortOfPaySaysWhy) {
  struct Case {
    const char* why;
    const char* script;  // from a standstill
    bool knockedRound;   // sent backwards during the slide
  };
  const Case cases[] = {
      {"TOO SLOW",
       "input gas 1\nwait 1.5\ninput steer 1\ninput handbrake 1\nwait 1\ninput handbrake 0\n"
       "input steer 0\ninput gas 0\n",
       false},
      {"STRAIGHTENED UP",
       "input gas 1\nwait 3\ninput steer 1\ninput handbrake 1\nwait 0.5\ninput handbrake 0\n"
       "input steer -1\nwait 0.5\ninput steer 0\n",
       false},
      {"SPUN OUT", "input gas 1\nwait 3\ninput steer 1\ninput handbrake 1\nwait 0.9\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each case starts from a freshly loaded scene, but the save goes on, so the cash is compared
    // with its amount before the drive.
    run("scene Freeroam\nwait 0.3\n");
    place({370.0f, 0.05f, -70.0f}, 0.0f);  // a clear run up the lot
    const int cash = save().getInt("Cash");
    run(c.script);
    if (c.knockedRound) {
      Rigidbody& body = *car().rigidbody();
      // Reverses the motion and leaves the body facing as it was: 8 m/s along its own backward
      // axis. The controls are released next so that nothing pulls it straight again.
      body.setVelocity(body.rotation() * Vec3(0.0f, 0.0f, -8.0f));
      run("input handbrake 0\ninput steer 0\ninput gas 0\n");
    }
    float longest = menu().scoreToShow;
    for (int i = 0; i < 60 && menu().driftActivated; ++i) {
      run("frames 5\n");
      // The largest reading is kept, so the check does not depend on what the score holds once the
      // drift has closed.
      longest = std::max(longest, menu().scoreToShow);
    }
    ASSERT_FALSE(menu().driftActivated);
    // More than 3 m shows that a drift really was measured, and at most 20 m keeps it below the
    // length that pays.
    EXPECT_GT(longest, 3.0f);
    EXPECT_LE(longest, 20.0f);
    EXPECT_EQ(menu().lastDriftEnd, c.why) << "a drift of " << longest << " m";
    const Label* said = menu().driftEndLabel.get();
    // A missing label becomes an empty text, which matches none of the reasons and so fails the
    // check.
    EXPECT_EQ(said ? said->text() : "", c.why);
    run("wait 1.2\n");
    EXPECT_EQ(save().getInt("Cash"), cash) << "a drift this short pays nothing";
  }
}

TEST_F(FreeroamScene, AJumpOffTheLotRampPaysTenCashAMetre) {
  place({300.0f, 0.05f, -86.0f}, 0.0f, 24.0f);
  run("input gas 1\nwait 2.5\ninput gas 0\ninput brake 1\nwait 1.5\n");
  const float best = save().getFloat("010BestJump");
  ASSERT_GT(best, 12.0f);
  // A jump of 12.5 m pays 125. The narrow tolerance also rules out a second paid jump of any real
  // length in the same run.
  EXPECT_NEAR(static_cast<float>(save().getInt("Cash")), best * 10.0f, 1.0f);
}

TEST_F(FreeroamScene, ACashNoteOnTheStartRoadPaysTwoHundredAndLevelPoints) {
  // Worked out before the drive, so the expected number does not depend on the points that the
  // note itself adds.
  const int points = roundToEven(10.0f * TheManager::currentLevelPointMultiplier());
  run("input gas 1\nwait 5\ninput gas 0\n");
  EXPECT_EQ(save().getInt("Cash"), 200);
  EXPECT_EQ(save().getInt("LevelPoint"), points);
  EXPECT_TRUE(shown("CashGroup"));
}

TEST_F(FreeroamScene, PausingSavesTheDistanceTotalsWithoutCountingTwice) {
  // Leaving a scene writes its totals, so the earlier totals are set between two scenes.
  run("scene TestTrack\n");
  // The totals start above zero and differ from each other, so overwriting them or mixing up the
  // two keys would show. After a run of 0.03 km they must read 1.53 and 0.28.
  save().setFloat("DriveKM", 1.5f);
  save().setFloat("010TotalDrive", 0.25f);
  run("scene Freeroam\nwait 0.5\ninput gas 1\nwait 4\ninput gas 0\nclick "
      "DrivingHud/Hud/PauseButton\nwait 0.2\n");
  EXPECT_TRUE(menu().paused);
  EXPECT_TRUE(shown("PauseCard"));
  const float run1 = menu().driveKM;
  ASSERT_GT(run1, 0.02f);
  EXPECT_FLOAT_EQ(save().getFloat("DriveKM"), 1.5f + run1);
  EXPECT_FLOAT_EQ(save().getFloat("010TotalDrive"), 0.25f + run1);
  EXPECT_EQ(label("DRIVENValue"), formatNumber(run1, NumberFormat::N2));
  // Paused, the car and the meter stand still: a second pause writes the same totals.
  run("wait 2\nclick DrivingHud/PauseMenu/PauseCard/PauseGeneral/ResumeButton\nwait 0.1\n");
  EXPECT_FALSE(menu().paused);
  run("click DrivingHud/Hud/PauseButton\nwait 0.1\n");
  // Adding the whole run again at the second pause would give 1.5 plus twice the distance, 1.56
  // instead of 1.53 for a run of 0.03 km.
  EXPECT_NEAR(save().getFloat("DriveKM"), 1.5f + menu().driveKM, 1e-5f);
  // The car may coast for the tenth of a second between resuming and pausing, so the meter is
  // allowed up to 10 m more.
  EXPECT_NEAR(menu().driveKM, run1, 0.01f);
}

TEST_F(FreeroamScene, TheTuningShopEntranceOffersTheShopAndLeavingSavesTheTotals) {
  run("input gas 1\nwait 2\ninput gas 0\n");
  // The x coordinate comes to 30, five metres to the negative side of 35.
  place({35.0f + 5.0f * -1.0f, 0.2f, -105.0f}, -90.0f);  // on the forecourt
  run("wait 0.3\n");
  EXPECT_TRUE(shown("ShopEntry"));
  EXPECT_EQ(label("ShopTitle"), "TUNING SHOP");
  EXPECT_EQ(label("ShopText"), "Enter to install better car parts.");
  const float driven = menu().driveKM;
  ASSERT_GT(driven, 0.005f);
  run("click DrivingHud/ShopEntry/EnterShopButton\nframes 2\n");
  EXPECT_EQ(s.engine().scenes().activeScene(), "SceneLoader");
  EXPECT_EQ(SceneLoaderManager::sceneNameToLoad, "MainGarage");
  // The total reaches the save through the shop's exit alone, as the game was never paused here.
  // The tolerance is 2 m.
  EXPECT_NEAR(save().getFloat("DriveKM"), driven, 0.002f);
}

TEST_F(FreeroamScene, BackToGarageGoesThroughTheLoadingScene) {
  run("click DrivingHud/Hud/PauseButton\nwait 0.1\nclick "
      "DrivingHud/PauseMenu/PauseCard/PauseGeneral/GarageButton\nframes 2\n");
  SceneManager& scenes = s.engine().scenes();
  EXPECT_EQ(scenes.activeScene(), "Freeroam") << "the fade runs first";
  EXPECT_TRUE(shown("DrivingHud/SceneLoadFade"));
  EXPECT_EQ(s.engine().time().timeScale(), 0.0f) << "still paused under the fade";
  // The fade has to finish although the time scale is 0, so it cannot depend on scaled game time.
  run("wait 0.35\n");
  EXPECT_EQ(scenes.activeScene(), "SceneLoader");
  EXPECT_EQ(SceneLoaderManager::sceneNameToLoad, "MainGarage");
  EXPECT_EQ(s.engine().time().timeScale(), 1.0f) << "the next scene runs";
  run("wait 3\n");
  EXPECT_EQ(scenes.activeScene(), "MainGarage");
}

TEST_F(FreeroamScene, QuittingTheGameKeepsTheRunsKilometres) {
  run("input gas 1\nwait 3\n");
  const float driven = menu().driveKM;
  ASSERT_GT(driven, 0.01f);
  // Clearing the engine tears the scene down without a pause or an exit button, so the totals have
  // to be written during the teardown.
  s.engine().clear();  // what quitting does to the scene
  EXPECT_NEAR(save().getFloat("DriveKM"), driven, 0.002f);
  EXPECT_NEAR(save().getFloat("010TotalDrive"), driven, 0.002f);
}

TEST_F(FreeroamScene, ADiamondPaysOnceAndIsGoneForGood) {
  // Rolls up to 4 m in the second that follows, enough to touch the diamond near the start of its
  // path.
  place({0.0f, 0.2f, 57.0f}, 0.0f, 4.0f);
  run("wait 1\n");
  EXPECT_EQ(save().getInt("Diamond"), 1);
  EXPECT_EQ(save().getInt("DiamondCollected1"), 1);
  run("scene Freeroam\nwait 0.2\n");
  // The flag in the save keeps the diamond from being created again, so the lookup finds no object
  // at all, not just a hidden one.
  EXPECT_EQ(s.engine().find("Diamond1"), nullptr);
}

TEST_F(FreeroamScene, ACarThatFallsThroughTheWorldIsPutBackAtTheNearestRestartPoint) {
  // Placed 10 m to the side of the restart point at x 300, so a car merely lifted straight up
  // would fail the check on x.
  place({290.0f, -12.0f, 10.0f}, 0.0f);  // under the drift lot
  run("wait 2\n");
  const Vec3 at = car().transform().position();
  EXPECT_NEAR(at.x, 300.0f, 2.0f);
  EXPECT_NEAR(at.z, 0.0f, 3.0f);
  EXPECT_GT(at.y, -0.5f);
  EXPECT_EQ(s.engine().find("DrivingHud/PutBackFade"), nullptr) << "the fade in is over";
  place({2000.0f, 1.0f, 0.0f}, 0.0f);  // far outside the region
  // The put-back comes out of black.
  GameObject* fade = nullptr;
  // Steps one frame at a time, for at most 60, because the fade has to be caught as it appears. A
  // longer step could find it already half gone and fail the alpha check.
  for (int frame = 0; frame < 60 && !fade; ++frame) {
    run("frames 1\n");
    fade = s.engine().find("DrivingHud/PutBackFade");
  }
  ASSERT_NE(fade, nullptr);
  EXPECT_GT(fade->getComponent<Widget>()->alpha(), 0.8f);
  run("wait 1\n");
  // Inside 500 m of the origin the car must have been moved, as it was placed 2000 m out.
  EXPECT_TRUE(menu().gpm && glm::length(car().transform().position()) < 500.0f);
}

// The way a player arrives: the loading scene offers the prize wheel before the open world,
// and once it is closed the world is built and the car drives.
TEST(FreeroamArrival, TheLoadingSceneLeadsIntoADrivableFreeroam) {
  SceneSession s;
  ASSERT_TRUE(s.started()) << s.startError();
  // Has to be set before the loading scene starts, as this static name is what tells it where to
  // go next.
  SceneLoaderManager::sceneNameToLoad = "Freeroam";
  // Escape closes the prize wheel. The three seconds after it cover the loading and the change of
  // scene.
  ASSERT_EQ(s.run("scene SceneLoader\nframes 3\nkey Escape\nwait 3\n"), 0) << s.err();
  ASSERT_EQ(s.engine().scenes().activeScene(), "Freeroam");
  ASSERT_EQ(s.run("input gas 1\nwait 2\n"), 0) << s.err();
  ASSERT_NE(TheManager::carController.get(), nullptr);
  EXPECT_GT(TheManager::carController->speed(), 20.0f);
}

// The maps menu's arenas run on ArenaManager with the open world's HUD and scoring.
TEST(ArenaScenes, EachArenaBuildsTheCarAtItsStartAndScoresAJump) {
  for (const char* arena : {"DriftArena", "StuntArena"}) {
    SCOPED_TRACE(arena);
    // A new session for each arena, so neither the save nor the scene of the first can affect the
    // second.
    SceneSession s;
    ASSERT_TRUE(s.started()) << s.startError();
    ASSERT_EQ(s.run(std::string("scene ") + arena + "\nwait 1\n"), 0) << s.err();
    ASSERT_NE(s.engine().find("ArenaManager"), nullptr);
    EXPECT_EQ(s.engine().find("GamePlayManager"), nullptr);
    VehicleController* car = TheManager::carController.get();
    ASSERT_NE(car, nullptr);
    // A car that fell through or was left hanging would be well off zero after a second.
    EXPECT_NEAR(car->transform().position().y, 0.0f, 0.2f) << "standing on the arena floor";
    EXPECT_EQ(s.engine().time().timeScale(), 1.0f);
  }
  SceneSession s;
  ASSERT_TRUE(s.started());
  // The drift arena's painted circle is a cash-bonus zone: its trigger names the operations.
  ASSERT_EQ(s.run("scene DriftArena\nwait 0.5\n"), 0) << s.err();
  MenuController& m = *s.engine().find("MenuController")->getComponent<MenuController>();
  GameObject& car = TheManager::carController->gameObject();
  // The car is set down inside the zone and the following frames let the trigger notice it. Moving
  // it far away afterwards has to end the bonus as well.
  putCarAt(car, {{36.0f, 0.0f, 28.0f}, 0.0f}, nullptr, &m);
  ASSERT_EQ(s.run("frames 3\n"), 0);
  EXPECT_TRUE(m.cashBonusActive) << "entered the zone";
  putCarAt(car, {{-40.0f, 0.0f, -40.0f}, 0.0f}, nullptr, &m);
  ASSERT_EQ(s.run("frames 3\n"), 0);
  EXPECT_FALSE(m.cashBonusActive) << "left it";
  // The last 1.5 s without gas give the car time to land, since the jump's length is known only
  // once it is over.
  ASSERT_EQ(s.run("scene StuntArena\nwait 0.5\ninput gas 1\nwait 7\ninput gas 0\nwait 1.5\n"), 0)
      << s.err();
  EXPECT_GT(s.save().getFloat("010BestJump"), 5.0f)
      << "the ramp ahead of the start; the car at z = "
      << TheManager::carController->transform().position().z;
}

}  // namespace
}  // namespace cs
