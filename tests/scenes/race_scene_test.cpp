// The race scene played headless: the start lamps, a whole three-lap race with every car on the
// AI, the final screen's buttons, the camera button and a track file that cannot be used.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/render_target.h"
#include "platform/ui/label.h"
#include "platform/ui/texture_view.h"
#include "platform/ui/widget.h"
#include "racing/car_engine.h"
#include "racing/race_scene.h"
#include "racing/ui_manager.h"
#include "scenes/scene_session.h"

namespace cs {
namespace {

// Runs the race scene in a headless session, advancing it by frames or seconds through short
// scripts, and reads the result from the UiManager, the cars and the HUD labels. The scene takes
// its settings from the one shared RaceSceneOptions, so a test changes them before it runs "scene
// Race". SetUp turns the dolly shot off and gives the player's car to the AI; tests that drive it
// themselves turn that back. TearDown restores the copy made in SetUp, so no setting leaks into
// the next test. Most timings follow from the green light at 11 s.
class RaceScene : public ::testing::Test {
 protected:
  void SetUp() override {
    RaceSceneOptions& o = RaceSceneOptions::current();
    saved = o;
    o.dollyShot = false;
    o.playerByAi = true;
  }
  void TearDown() override { RaceSceneOptions::current() = saved; }
  // Searches afresh on each call, which matters after a restart, when the reloaded scene has a new
  // UiManager. Null when no race is running.
  static UiManager* race(SceneSession& s) { return s.engine().findComponent<UiManager>(); }
  static std::string label(SceneSession& s, const char* path) {
    GameObject* o = s.engine().find(path);
    Label* l = o ? o->getComponent<Label>() : nullptr;
    return l ? l->text() : "<none>";
  }

  RaceSceneOptions saved;
};

// What one race leaves behind for comparison with another: the finishing order, the times and the
// final screen's text. It stays empty if the race never started.
struct Result {
  std::vector<int> order;
  std::vector<float> times;
  std::string final;
};

// Plays one race to its end in a session of its own, so two calls share nothing but the options.
// The seed is set first because the scene is loaded with it.
Result runRace(uint32_t seed, bool print) {
  RaceSceneOptions::current().seed = seed;
  SceneSession s;
  // An EXPECT, since gtest's ASSERT macros can't be used in a function that returns a value.
  EXPECT_EQ(s.run("scene Race\n"), 0) << s.err();
  UiManager* ui = s.engine().findComponent<UiManager>();
  // The empty result makes the caller's check for four finishers fail.
  if (!ui) return {};
  // Stops when all cars are in or after 24000 frames, in 400 runs of 60, so a stuck car fails the
  // test and doesn't hang it.
  for (int k = 0; k < 60 * 400 && !ui->allFinished(); k += 60) s.run("frames 60\n");
  Result r{ui->finishOrder(), ui->finishTimes(), ""};
  GameObject* final = s.engine().find("RaceFinal/FinalPanel/Final");
  if (final) r.final = final->getComponent<Label>()->text();
  EXPECT_TRUE(ui->finalShown());
  if (print) {
    std::printf("%s", ui->resultsText().c_str());
    for (std::size_t c = 0; c < ui->lapTimes().size(); ++c) {
      std::printf("%-10s laps:", ui->carNames[c].c_str());
      for (float t : ui->lapTimes()[c]) std::printf(" %.2f", t);
      std::printf("\n");
    }
    std::printf("%s\n", r.final.c_str());
  }
  return r;
}

TEST_F(RaceScene, ThreeLapsWithEveryCarOnTheAiAllFinishAndTheSameSeedRepeatsIt) {
  const Result first = runRace(3, true);
  ASSERT_EQ(first.order.size(), 4u);
  const Result second = runRace(3, false);
  EXPECT_EQ(second.order, first.order);
  // The times are compared exactly: the same seed must give the same floats, not merely close
  // ones.
  EXPECT_EQ(second.times, first.times);
  // rfind from position 0 can match only at the start, so this checks the text's beginning.
  EXPECT_EQ(first.final.rfind("You finished ", 0), 0u) << first.final;
}

TEST_F(RaceScene, LampsLightOneByOneAndGreenReleasesTheCars) {
  SceneSession s;
  ASSERT_EQ(s.run("scene Race\n"), 0) << s.err();
  UiManager* ui = race(s);
  ASSERT_TRUE(ui);
  struct Step {
    float wait;  ///< seconds more
    int lampsLit;
    bool released;
  };
  // From the scene's start: lamps at 5, 7 and 9 s, green at 11 s.
  const Step steps[] = {
      {4.8f, 0, false}, {0.4f, 1, false}, {2.0f, 2, false}, {2.0f, 3, false}, {2.0f, 4, true}};
  for (const Step& step : steps) {
    s.run("wait " + std::to_string(step.wait) + "\n");
    SCOPED_TRACE(s.engine().time().time());
    EXPECT_EQ(ui->lampsLit(), step.lampsLit);
    EXPECT_EQ(ui->running, step.released);
    EXPECT_EQ(ui->car[1]->_start, step.released);
  }
}

TEST_F(RaceScene, TheCameraButtonCyclesTheCamerasAndTheCockpitShowsItsDashboard) {
  RaceSceneOptions::current().playerByAi = false;
  SceneSession s;
  ASSERT_EQ(s.run("scene Race\nclick RaceHud/CameraButton/BtoCams\nframes 1\n"), 0) << s.err();
  UiManager* ui = race(s);
  ASSERT_TRUE(ui);
  EXPECT_EQ(label(s, "RaceHud/CameraButton/CamName"), "Driver Camera");
  EXPECT_EQ(ui->car[0]->interiorActive, 1);
  EXPECT_TRUE(s.engine().find("RaceHud/InteriorHi")->activeSelf());
  EXPECT_FALSE(s.engine().find("RaceHud/Speedometer")->activeSelf());
  // One click was made above, so size - 1 more make a full round and land on camera 0.
  for (std::size_t k = 1; k < ui->cameras.size(); ++k)
    s.run("click RaceHud/CameraButton/BtoCams\nframes 1\n");
  EXPECT_EQ(label(s, "RaceHud/CameraButton/CamName"), "Chase Camera") << "wrapped to the first";
  EXPECT_EQ(ui->car[0]->interiorActive, 0);
}

TEST_F(RaceScene, TheDollyShotHoldsTheCameraButtonAndTheGridStartsOnTheChaseCamera) {
  RaceSceneOptions::current().playerByAi = false;
  RaceSceneOptions::current().dollyShot = true;
  SceneSession s;
  ASSERT_EQ(s.run("scene Race\nframes 2\n"), 0) << s.err();
  UiManager* ui = race(s);
  ASSERT_TRUE(ui);
  GameObject* button = s.engine().find("RaceHud/CameraButton");
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->activeInHierarchy()) << "hidden while the dolly glides in";
  // Called directly because the hidden button can't be clicked; the shot must hold off the key as
  // well.
  ui->NextCamera();  // the camera key, pressed during the shot
  EXPECT_EQ(ui->currentActiveCam, 0);
  EXPECT_EQ(ui->car[0]->interiorActive, 0);
  // Waits up to 10 s in half-second steps, so the test doesn't depend on the exact length of the
  // shot.
  for (int k = 0; k < 20 && !button->activeInHierarchy(); ++k) s.run("wait 0.5\n");
  ASSERT_TRUE(button->activeInHierarchy()) << "shown when the dolly reaches the grid";
  // Counts the active cameras, as a camera left on by the dolly would not show from
  // currentActiveCam alone.
  int active = 0;
  for (const auto& camera : ui->cameras) active += camera && camera->activeSelf() ? 1 : 0;
  EXPECT_EQ(active, 1);
  EXPECT_TRUE(ui->cameras[0]->activeSelf());
  EXPECT_FALSE(s.engine().find("RaceHud/InteriorHi")->activeSelf());
  ASSERT_EQ(s.run("click RaceHud/CameraButton/BtoCams\nframes 1\n"), 0) << s.err();
  EXPECT_EQ(label(s, "RaceHud/CameraButton/CamName"), "Driver Camera");
  EXPECT_TRUE(ui->mirrorView->gameObject().activeInHierarchy());
}

TEST_F(RaceScene, ThePlayersCarDrivesOnTheTouchPedalsAfterTheGreenLight) {
  RaceSceneOptions::current().playerByAi = false;
  SceneSession s;
  // The pedal is held from the start and read at 10 s, a second before green, so the engine revs
  // while the car stands.
  ASSERT_EQ(s.run("scene Race\npress RaceHud/TouchControls/GasButton\nwait 10\n"), 0) << s.err();
  UiManager* ui = race(s);
  ASSERT_TRUE(ui);
  EXPECT_LT(ui->car[0]->GetCurrentMPS(), 0.1f) << "held on the grid";
  EXPECT_GT(ui->car[0]->GetCurrentRPM(), 4000.0f) << "revving against the lamps";
  // Now at 14 s, about three seconds after green.
  ASSERT_EQ(s.run("wait 4\n"), 0) << s.err();
  EXPECT_GT(ui->car[0]->GetCurrentMPS(), 5.0f);
  ASSERT_EQ(s.run("release RaceHud/TouchControls/GasButton\n"
                  "press RaceHud/TouchControls/BrakeButton\nwait 4\n"),
            0)
      << s.err();
  // No lower limit, because the speed turns negative once the held brake starts to reverse the
  // car.
  EXPECT_LT(ui->car[0]->GetCurrentMPS(), 0.5f) << "braked, then reversing";
  EXPECT_EQ(label(s, "RaceHud/Speedometer/Speed"), "000") << "reversing reads 000";
}

TEST_F(RaceScene, TheGamepadAndKeysDriveTheRaceCarLikeTheTouchControls) {
  RaceSceneOptions::current().playerByAi = false;
  SceneSession s;
  // The 12 s pass the green light first, so the throttle acts on a released car for the full 3 s.
  ASSERT_EQ(s.run("scene Race\nwait 12\ninput gas 1\nwait 3\n"), 0) << s.err();
  UiManager* ui = race(s);
  ASSERT_TRUE(ui);
  CarEngine& car = *ui->car[0];
  EXPECT_GT(car.GetCurrentMPS(), 8.0f) << "the pad's throttle reaches the race car";
  // The controls are judged by their alpha: they fade out but stay in the scene.
  for (const char* pedal : {"GasButton", "BrakeButton", "LeftArrow", "RightArrow"})
    EXPECT_LT(s.engine()
                  .find(std::string("RaceHud/TouchControls/") + pedal)
                  ->getComponent<Widget>()
                  ->alpha(),
              0.01f)
        << pedal << " steps aside while the pad drives";
  ASSERT_EQ(s.run("input steer 1\nframes 20\n"), 0) << s.err();
  EXPECT_GT(car.steer(), 0.2f) << "and its stick steers it";
  ASSERT_EQ(s.run("input steer 0\ninput gas 0\ninput brake 1\nwait 4\n"), 0) << s.err();
  EXPECT_LT(car.GetCurrentMPS(), 1.0f) << "and its brake stops it";
}

TEST_F(RaceScene, TheMinimapAndMirrorDrawIntoPicturesTheScreenShows) {
  RaceSceneOptions::current().playerByAi = false;
  SceneSession s;
  ASSERT_EQ(s.run("scene Race\nframes 1\n"), 0) << s.err();
  UiManager* ui = race(s);
  ASSERT_TRUE(ui);
  struct Case {
    GameObject* camera;
    TextureView* view;
    int interval;
  };
  // The numbers are the frames between two draws: every fourth for the minimap, every second for
  // the mirror.
  for (const Case& c : {Case{ui->minimapCam.get(), ui->minimapView.get(), 4},
                        Case{ui->mirrorCam.get(), ui->mirrorView.get(), 2}}) {
    ASSERT_TRUE(c.camera && c.view);
    SCOPED_TRACE(c.camera->name());
    const Camera* camera = c.camera->getComponent<Camera>();
    ASSERT_TRUE(camera && camera->target) << "drawn into a target, not over the screen";
    // The view must show the very picture its camera draws into, or the screen would keep a blank
    // or stale image.
    EXPECT_EQ(c.view->texture(), camera->target->picture());
    EXPECT_EQ(camera->renderInterval, c.interval);
    EXPECT_LT(camera->target->width() * camera->target->height(), 320 * 200) << "small";
  }
  // Both intervals are even, so phases of different parity never meet: with phases 0 and 1 the
  // minimap draws on frames 0, 4, 8 and the mirror on 1, 3, 5.
  EXPECT_NE(ui->minimapCam->getComponent<Camera>()->renderPhase % 2,
            ui->mirrorCam->getComponent<Camera>()->renderPhase % 2)
      << "never drawn on the same frame";
  EXPECT_TRUE(ui->minimapView->gameObject().activeInHierarchy());
  EXPECT_FALSE(ui->mirrorView->gameObject().activeInHierarchy()) << "the mirror is the cockpit's";
  ASSERT_EQ(s.run("click RaceHud/CameraButton/BtoCams\nframes 1\n"), 0) << s.err();
  EXPECT_TRUE(ui->mirrorView->gameObject().activeInHierarchy());
  EXPECT_TRUE(ui->mirrorCam->activeSelf());
}

TEST_F(RaceScene, TheResetKeyPutsAStrandedPlayerBackOnTheRoad) {
  RaceSceneOptions::current().playerByAi = false;
  SceneSession s;
  ASSERT_EQ(s.run("scene Race\nwait 12\n"), 0) << s.err();
  UiManager* ui = race(s);
  ASSERT_TRUE(ui);
  Rigidbody* body = ui->car[0]->body();
  const Vec3 start = body->position();
  // Moves the car 40 m sideways and keeps its height and rotation.
  body->teleport(start + Vec3(40.0f, 0.0f, 0.0f), body->rotation());
  ASSERT_EQ(s.run("frames 5\nkey R\nframes 30\n"), 0) << s.err();
  const Vec3 now = body->position();
  // On the centre line, a grid stagger away from where it stood.
  EXPECT_LT(std::fabs(now.x - start.x), 3.0f) << now.x;
}

TEST_F(RaceScene, RestartReloadsTheRaceAndExitLeavesIt) {
  RaceSceneOptions::current().laps = 1;
  SceneSession s;
  ASSERT_EQ(s.run("scene Race\n"), 0) << s.err();
  for (int k = 0; k < 200 && !race(s)->finalShown(); ++k) s.run("frames 60\n");
  ASSERT_TRUE(race(s)->finalShown());
  // The scene's name is the same before and after a restart, so the load count is what proves a
  // reload.
  const int loads = s.engine().scenes().loadCount();
  ASSERT_EQ(s.run("click RaceFinal/FinalPanel/Restart\nframes 2\n"), 0) << s.err();
  EXPECT_EQ(s.engine().scenes().activeScene(), "Race");
  EXPECT_GT(s.engine().scenes().loadCount(), loads);
  EXPECT_FALSE(race(s)->finalShown()) << "a fresh race";
  // The fresh race has to be finished too, since the exit button is on the final screen.
  for (int k = 0; k < 200 && !race(s)->finalShown(); ++k) s.run("frames 60\n");
  ASSERT_EQ(s.run("click RaceFinal/FinalPanel/Exit\nframes 2\n"), 0) << s.err();
  EXPECT_NE(s.engine().scenes().activeScene(), "Race");
}

TEST_F(RaceScene, ABadTrackFileShowsItsMessageInsteadOfARace) {
  const auto file = std::filesystem::temp_directory_path() / "cs_bad_track.json";
  // The second waypoint repeats the first, so the message has to point at index 1.
  std::ofstream(file) << R"({"waypoints": [[0, 0, 0], [0, 0, 0]]})";
  RaceSceneOptions::current().trackFile = file;
  SceneSession s;
  ASSERT_EQ(s.run("scene Race\nframes 2\n"), 0) << s.err();
  EXPECT_EQ(race(s), nullptr) << "no race starts";
  const std::string message = label(s, "RaceError/ErrorPanel/Message");
  EXPECT_NE(message.find("cs_bad_track.json"), std::string::npos) << message;
  EXPECT_NE(message.find("waypoints[1]"), std::string::npos) << message;
  // The error screen must still offer a way out of the scene.
  ASSERT_EQ(s.run("click RaceError/ErrorPanel/Back\nframes 2\n"), 0) << s.err();
  EXPECT_NE(s.engine().scenes().activeScene(), "Race");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace cs
