/*
 * Drives the Freeroam scene by script and checks the camera views that the HUD buttons lead to:
 * cinematic, third person, hood and inside. The fixture starts a session for each test and loads
 * the scene first, because the menu, the chase camera and the camera spots can be looked up only
 * once it is built. The tests click, let frames or seconds pass, and then compare the menu's mode
 * string with the chase camera's own view, so the two cannot drift apart unnoticed. Wheels, flares
 * and spots are reached through CurrentCar's static fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "cars/current_car.h"
#include "driving/menu_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/vehicle/chase_camera.h"
#include "scene_session.h"

namespace cs {
namespace {

constexpr const char* kCinema = "click DrivingHud/Hud/CinematicButton\nframes 2\n";

class FreeroamCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.started()) << s.startError();
    run("scene Freeroam\nwait 0.3\n");
    // With fewer than two spots the cinematic view would have nowhere to move on to.
    ASSERT_GE(spots().children().size(), 2u);
  }
  MenuController& menu() {
    return *s.engine().find("MenuController")->getComponent<MenuController>();
  }
  ChaseCamera& chase() { return *s.engine().findComponents<ChaseCamera>().at(0); }
  GameObject& spots() { return *CurrentCar::cinematicCameraPositionsParent; }
  // The one spot showing, or null.
  GameObject* shownSpot() {
    GameObject* found = nullptr;
    // Goes through all the spots instead of stopping at the first, so a second active one is
    // reported. A hidden parent makes the result null, since activity is read through the
    // hierarchy.
    for (GameObject* spot : spots().children())
      if (spot->activeInHierarchy()) {
        EXPECT_EQ(found, nullptr) << "one spot at a time";
        found = spot;
      }
    return found;
  }
  bool shown(const char* name) {
    GameObject* o = s.engine().find(name);
    // A missing object counts as not shown, so a false result does not prove that the path exists.
    return o && o->activeInHierarchy();
  }
  // ASSERT_EQ returns from this helper only: a failed script marks the test as failed, but the
  // calling test goes on to its next line.
  void run(const std::string& script) { ASSERT_EQ(s.run(script), 0) << s.err(); }

  SceneSession s;
};

TEST_F(FreeroamCamera, TheCinematicViewFilmsFromASpotAndMovesOnBehindAFade) {
  run(kCinema);
  EXPECT_EQ(menu().currentCameraMode, "Cinematic");
  EXPECT_EQ(chase().view(), ChaseCamera::View::Mount);
  GameObject* first = shownSpot();
  ASSERT_NE(first, nullptr);
  EXPECT_LT(distance(chase().transform().position(), first->transform().position()), 0.05f);
  EXPECT_FALSE(shown("DrivingHud/CinematicFade"));

  // The extra 0.3 s lands inside the fade, and the full fade length waited next carries the test
  // past its end.
  run("wait " + std::to_string(MenuController::kCinematicSpotSeconds + 0.3f) + "\n");
  EXPECT_TRUE(shown("DrivingHud/CinematicFade")) << "the fade covers the jump";
  run("wait " + std::to_string(MenuController::kCinematicFadeSeconds) + "\n");
  EXPECT_FALSE(shown("DrivingHud/CinematicFade"));
  GameObject* next = shownSpot();
  ASSERT_NE(next, nullptr);
  EXPECT_LT(distance(chase().transform().position(), next->transform().position()), 0.05f)
      << "the camera stands on the spot that shows";
}

TEST_F(FreeroamCamera, EveryWayOutOfTheCinematicViewIsThirdPersonWithTheSpotsHidden) {
  const char* ways[] = {
      kCinema, "click DrivingHud/Hud/CameraViewButton\nframes 2\n",
      "click DrivingHud/Hud/PauseButton\nframes 2\n"
      "click DrivingHud/PauseMenu/PauseCard/PauseGeneral/ResumeButton\nframes 2\n"};
  // The ways run one after another in the same session, so each pass must end in a state from
  // which the cinematic button works again.
  for (const char* way : ways) {
    SCOPED_TRACE(way);
    run(kCinema);
    ASSERT_TRUE(menu().usingCinematicCamera);
    run(way);
    EXPECT_FALSE(menu().usingCinematicCamera);
    EXPECT_FALSE(spots().activeSelf());
    EXPECT_NE(menu().currentCameraMode, "Cinematic");
    // Leaving by the view button may land on the hood view. One more press then brings third
    // person, where every pass has to finish.
    if (menu().currentCameraMode == "Hood")
      run("click DrivingHud/Hud/CameraViewButton\nframes 2\n");
    EXPECT_EQ(chase().view(), ChaseCamera::View::ThirdPerson);
  }
}

TEST_F(FreeroamCamera, TheViewButtonAlternatesThirdPersonAndAHoodViewWithoutWheels) {
  const auto wheelsShown = [] {
    // Empty wheel slots are skipped, so the answer is true when no existing wheel is hidden.
    for (const auto* set : {&CurrentCar::rims, &CurrentCar::tires})
      for (const Ref<GameObject>& w : *set)
        if (w && !w->activeSelf()) return false;
    return true;
  };
  // Without at least one tyre wheelsShown() could be true with nothing to look at.
  ASSERT_NE(CurrentCar::tires[0].get(), nullptr);
  // The lights go on first so that the flares have a reason to come back with the third-person
  // view.
  menu().EnableHeadLights();
  const char* view = "click DrivingHud/Hud/CameraViewButton\nframes 2\n";
  run(view);
  EXPECT_EQ(menu().currentCameraMode, "Hood");
  EXPECT_EQ(chase().view(), ChaseCamera::View::Hood);
  EXPECT_FALSE(wheelsShown());
  if (GameObject* flares = CurrentCar::headLensFlares.get()) {
    EXPECT_FALSE(flares->activeSelf());
  }
  run(view);
  EXPECT_EQ(menu().currentCameraMode, "TPS");
  EXPECT_EQ(chase().view(), ChaseCamera::View::ThirdPerson);
  EXPECT_TRUE(wheelsShown());
  if (GameObject* flares = CurrentCar::headLensFlares.get()) {
    EXPECT_TRUE(flares->activeSelf());
  }
}

// The view from the driver's seat and back, from the HUD's button; the view button then goes
// on to the hood as before.
TEST_F(FreeroamCamera, TheInsideViewSitsInTheCarWithoutWheelsAndTogglesBack) {
  run("click DrivingHud/Hud/InsideCameraButton\nframes 2\n");
  EXPECT_EQ(menu().currentCameraMode, "Inside");
  EXPECT_EQ(chase().view(), ChaseCamera::View::Cockpit);
  EXPECT_FALSE(CurrentCar::tires[0]->activeSelf()) << "no wheels in front of the windscreen";
  run("click DrivingHud/Hud/InsideCameraButton\nframes 2\n");
  EXPECT_EQ(menu().currentCameraMode, "TPS");
  EXPECT_EQ(chase().view(), ChaseCamera::View::ThirdPerson);
  EXPECT_TRUE(CurrentCar::tires[0]->activeSelf());
  // Enters the inside view again and leaves it by the other button, which leads to the hood and
  // not to third person.
  run("click DrivingHud/Hud/InsideCameraButton\nframes 2\nclick DrivingHud/Hud/CameraViewButton\n"
      "frames 2\n");
  EXPECT_EQ(menu().currentCameraMode, "Hood");
}

}  // namespace
}  // namespace cs
