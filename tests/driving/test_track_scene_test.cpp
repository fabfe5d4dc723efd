/*
 * Loads the "TestTrack" scene into a headless engine and works it from outside, through screen
 * presses, keys and the save store, then reads back what the car, the on-screen controls and the
 * store did. The fixture sets up the services, load() brings in the scene and fetches the car, and
 * run() steps frames at 60 per second. One suite runs with both the assembled car and the plain
 * test car; a second needs the assembled car alone. All tests go through the static TheManager, so
 * its state is reset before and after each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/behaviour/car_behaviour.h"
#include "cars/car_content.h"
#include "cars/current_car.h"
#include "controls/controller_type_selector.h"
#include "controls/driving_actions.h"
#include "controls/gas_button.h"
#include "controls/steering_wheel.h"
#include "controls/touch_controls_visibility.h"
#include "driving/menu_controller.h"
#include "driving/test_track.h"
#include "driving/test_track_scene.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/save/memory_save_store.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"
#include "test_track_world.h"

namespace cs {
namespace {

/// The scene as the executable runs it, headless: input, physics and UI as engine services;
/// with the car content registered (the assembled current car drives, as in the game) or
/// without it (the plain test car drives).
class TestTrackSceneTest : public ::testing::TestWithParam<bool> {
 protected:
  // The reset comes first because it also clears the hooks that CarAssembly::install puts in
  // TheManager. The scene is registered last, once car content, input and UI are in place.
  void SetUp() override {
    test::resetDrivingState();
    TheManager::attach(store);
    if (GetParam()) {
      CarContentOptions options;
      options.finishDrivableCar = [](GameObject& c) { c.addComponent<CarBehaviour>(); };
      registerCarContent(engine.resources(), options);
      CarAssembly::install(engine.resources());
    }
    engine.setService<Input>(&input);
    engine.addSubsystem(input);
    engine.setService<UiSystem>(&ui);
    engine.addSubsystem(ui);
    registerTestTrackScene(engine.scenes());
  }
  void TearDown() override {
    engine.clear();
    engine.removeSubsystem(ui);
    engine.removeSubsystem(input);
    test::resetDrivingState();
    TheManager::detach();
  }
  void load() {
    ASSERT_TRUE(engine.scenes().loadNow("TestTrack"));
    // Six frames let the scene start before the car is looked up. The pointer is fetched anew at
    // each load, because a cleared engine takes the earlier car with it.
    run(0.1f);
    car = TheManager::carController.get();
    ASSERT_NE(car, nullptr);
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.frame(1.0f / 60.0f);
  }
  Vec2 centreOf(const char* path) {
    // Layout is brought up to date first, so the press lands where the widget is now. A missing
    // object is reported as a failure and gives (0, 0) instead of a null access.
    ui.updateLayout();
    GameObject* o = engine.find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<Widget>()->windowCenter() : Vec2(0.0f);
  }
  Vec3 carPosition() const { return car->transform().position(); }

  MemorySaveStore store;
  // Declared ahead of UiSystem and PhysicsWorld, which are built from it, and so destroyed after
  // them.
  Engine engine;
  Input input{drivingInputDesc()};
  UiSystem ui{engine};
  PhysicsWorld world{engine};
  VehicleController* car = nullptr;
};

TEST_P(TestTrackSceneTest, TheCarDrivesOffWhenTheGasPedalIsHeld) {
  load();
  EXPECT_NE(TheManager::menuController.get(), nullptr);
  EXPECT_NE(TheManager::menuController->gearTriangle.get(), nullptr);
  // 350 / 1.4 is 250; the value is the same for both parameters, as both cars carry the same
  // record.
  EXPECT_FLOAT_EQ(car->settings.engineTorque, 350.0f / 1.4f) << "car 010's record, stock";
  const Vec3 start = carPosition();
  ui.pointerDown(1, centreOf("DrivingControls/GasButton"));
  run(3.0f);
  EXPECT_GT(car->speed(), 40.0f);
  EXPECT_GT(carPosition().z - start.z, 15.0f) << "straight ahead, along +z";
  EXPECT_NEAR(carPosition().x, start.x, 1.0f);
  auto* speed = engine.find("DrivingControls/Readout/Speed")->getComponent<Label>();
  EXPECT_NEAR(std::stof(speed->text()), car->speed(), 2.0f) << "the readout lags a frame at most";

  // The gas has to be off before the reset, or the car would drive away from the start during the
  // settling second.
  ui.pointerUp(1, centreOf("DrivingControls/GasButton"));
  GameObject* track = engine.find("TestTrack");
  track->getComponent<TestTrack>()->ResetCar();
  run(1.0f);  // dropped onto its springs
  EXPECT_LT(glm::distance(carPosition(), start), 0.5f);
  EXPECT_LT(car->speed(), 1.0f);
}

TEST_P(TestTrackSceneTest, TheKeyboardDrivesTheSameCar) {
  load();
  input.injectKey("Up", true);
  run(2.0f);
  EXPECT_FLOAT_EQ(car->input.gas, 1.0f);
  EXPECT_GT(car->speed(), 25.0f);
  input.injectKey("Left", true);
  run(1.0f);
  EXPECT_LT(carPosition().x, -0.5f) << "turned left (towards -x)";
  input.injectKey("Up", false);
  input.injectKey("Left", false);
}

TEST_P(TestTrackSceneTest, TheSavedControllerTypeIsTheOneShown) {
  // Saved before the load so that the scene finds it when it sets up its controls; 1 selects the
  // steering wheel, as the checks show.
  store.setInt("CurrentControllerType", 1);
  load();
  EXPECT_FALSE(engine.find("DrivingControls/ArrowsController")->activeSelf());
  EXPECT_TRUE(engine.find("DrivingControls/SteeringController")->activeSelf());
  EXPECT_FALSE(engine.find("DrivingControls/TiltController")->activeSelf());
  auto* wheel = engine.find("DrivingControls/SteeringController/SteeringWheel")
                    ->getComponent<SteeringWheel>();
  EXPECT_FLOAT_EQ(wheel->maxAngle, 300.0f) << "the sensitivity offset 0";
}

TEST_P(TestTrackSceneTest, ADriftClosesASecondAfterTheCarStopsSliding) {
  load();
  ui.pointerDown(1, centreOf("DrivingControls/GasButton"));
  run(3.0f);
  // Three pointer ids stand for three fingers held at once; each is lifted with the id it went
  // down with.
  ui.pointerDown(2, centreOf("DrivingControls/HandBrakeButton"));
  ui.pointerDown(3, centreOf("DrivingControls/ArrowsController/LeftArrow"));
  run(0.6f);
  ASSERT_TRUE(car->driftingNow());
  ui.pointerUp(2, centreOf("DrivingControls/HandBrakeButton"));
  EXPECT_TRUE(TheManager::driftMode) << "still sliding: the handbrake leaves drift mode on";
  ui.pointerUp(3, centreOf("DrivingControls/ArrowsController/LeftArrow"));
  ui.pointerUp(1, centreOf("DrivingControls/GasButton"));
  // Off the gas and straight: the slide dies, and a second later so does drift mode.
  float sinceSlide = 0.0f;
  // Six seconds at most, so a drift mode that never ends fails the check below instead of hanging
  // the test.
  for (int i = 0; i < 6 * 60 && TheManager::driftMode; ++i) {
    engine.frame(1.0f / 60.0f);
    // Starts again from zero whenever the car slides, so at the end of the loop it holds the time
    // since the last slide.
    sinceSlide = car->driftingNow() ? 0.0f : sinceSlide + 1.0f / 60.0f;
  }
  EXPECT_FALSE(TheManager::driftMode);
  EXPECT_NEAR(sinceSlide, 1.0f, 0.05f);
  EXPECT_FALSE(car->driftFrictionApplied());
}

TEST_P(TestTrackSceneTest, TouchControlsStepAsideForKeysAndComeBackOnATouch) {
  load();
  auto* visibility = engine.findComponent<TouchControlsVisibility>();
  ASSERT_NE(visibility, nullptr);
  auto* gas = engine.find("DrivingControls/GasButton")->getComponent<Widget>();
  auto* readout = engine.find("DrivingControls/Readout")->getComponent<Widget>();
  EXPECT_TRUE(visibility->shown()) << "shown until a device drives";
  input.injectKey("Up", true);
  run(0.2f);
  ui.updateLayout();
  EXPECT_FALSE(gas->visible()) << "hidden while the keyboard drives";
  EXPECT_TRUE(readout->visible()) << "the readout stays";
  EXPECT_GT(car->input.gas, 0.5f) << "and the car still takes the key";
  input.injectKey("Up", false);
  // The touch goes in through Input, like the key before it, and not straight to the UI: the
  // controls show or hide by the device in use.
  input.injectPointer(PointerEvent::Phase::Down, 1, {100.0f, 100.0f});
  run(0.05f);
  input.injectPointer(PointerEvent::Phase::Up, 1, {100.0f, 100.0f});
  ui.updateLayout();
  EXPECT_TRUE(gas->visible()) << "back on the first touch";
  // A pinned setting wins over the devices.
  visibility->mode = TouchControlsVisibility::Mode::AlwaysShown;
  input.injectKey("Up", true);
  run(0.2f);
  ui.updateLayout();
  EXPECT_TRUE(gas->visible());
  input.injectKey("Up", false);
}

TEST_P(TestTrackSceneTest, NoTwoButtonsOverlapInAnyControllerLayout) {
  load();
  auto* selector = engine.findComponent<ControllerTypeSelector>();
  ASSERT_NE(selector, nullptr);
  const char* names[] = {"GasButton",      "BrakeButton",   "HandBrakeButton", "NOSButton",
                         "RepairButton",   "LeftArrow",     "RightArrow",      "SteeringWheel",
                         "ARROWSSelector", "WHEELSelector", "TILTSelector"};
  for (int type = 0; type < 3; ++type) {
    selector->activate(type);
    run(0.05f);
    ui.updateLayout();
    std::vector<std::pair<std::string, UiRect>> shown;
    for (const char* name : names)
      if (GameObject* o = engine.find("DrivingControls")->findDeep(name))
        if (const Widget* w = o->getComponent<Widget>(); w && w->visible())
          shown.emplace_back(name, w->windowRect());
    // Of the 11 names, the two arrows and the wheel belong to particular controller types; the
    // other 8 are expected in every layout. The minimum also keeps the test from passing on an
    // empty list.
    EXPECT_GE(shown.size(), 8u) << "layout " << type;
    for (std::size_t i = 0; i < shown.size(); ++i)
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const UiRect& a = shown[i].second;
        const UiRect& b = shown[j].second;
        // The comparisons are strict, so buttons that only share an edge don't count: spans 0 to
        // 100 and 100 to 200 fail at 100 < 100.
        const bool overlap =
            a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
        EXPECT_FALSE(overlap) << shown[i].first << " and " << shown[j].first << " in layout "
                              << type;
      }
  }
}

/// Only with the car content: the test car carries the current car's record, not its build.
class AssembledTestTrackSceneTest : public TestTrackSceneTest {};

TEST_P(AssembledTestTrackSceneTest, TheSavedCurrentCarIsTheOneDriven) {
  const struct {
    const char* saved;     // "CurrentCarID" before the scene loads
    const char* expected;  // the car driven, and saved as current afterwards
  } cases[] = {
      {"", "010"},     // a first run: the first car
      {"020", "020"},  // a car the player switched to
      {"999", "010"},  // a car the catalogue no longer has
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    // The store isn't emptied between rows, so later rows start from what the earlier loads saved.
    store.setString("CurrentCarID", c.saved);
    load();
    EXPECT_EQ(TheManager::currentCarID, c.expected);
    EXPECT_EQ(store.getString("CurrentCarID"), c.expected);
    EXPECT_EQ(CurrentCar::carObject.get(), &car->gameObject()) << "built by the assembly";
    auto* track = engine.find("TestTrack")->getComponent<TestTrack>();
    ASSERT_NE(track->chaseCamera.get(), nullptr);
    EXPECT_EQ(track->chaseCamera->target.get(), &car->gameObject()) << "one camera, on this car";
    EXPECT_EQ(car->gameObject().getComponent<CarBehaviour>()->chaseCamera.get(),
              track->chaseCamera.get());
    // The car pointer is dead from here until the next load() fetches the new one.
    engine.clear();
    test::resetDrivingState();
  }
}

TEST_P(AssembledTestTrackSceneTest, AFallbackToTheFirstCarKeepsWhatThePlayerMadeOfIt) {
  const struct {
    const char* name;
    bool customised;  // car "010" has its keys, with a rim the player chose
  } cases[] = {
      {"car 010 customised: its keys stay", true},
      {"car 010 never set up: it gets its initial keys", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigned in place, so the object TheManager was attached to stays the same while its keys
    // are emptied.
    store = MemorySaveStore();
    // Marks the first run as done, so the initial keys can't come from first-run setup and only
    // the fallback is under test.
    store.setInt("GameStatus", 1);
    store.setInt("010", 1);
    if (c.customised) {
      store.setString("010CurrentRimID", "050");
      store.setString("010CurrentTireSizeID", "070");
      store.setFloat("010CurrentCamberValue", 12.0f);
    }
    store.setString("CurrentCarID", "999");
    load();
    EXPECT_EQ(TheManager::currentCarID, "010");
    EXPECT_EQ(store.getString("CurrentCarID"), "010");
    if (c.customised) {
      EXPECT_EQ(store.getString("010CurrentRimID"), "050");
      EXPECT_EQ(store.getString("010CurrentTireSizeID"), "070");
      EXPECT_FLOAT_EQ(store.getFloat("010CurrentCamberValue"), 12.0f);
      // This row never saved the key, and the initial set contains it, as the other row shows, so
      // its absence means that set wasn't written.
      EXPECT_FALSE(store.hasKey("010CurrentBodyColor")) << "no initial key written over them";
    } else {
      EXPECT_EQ(store.getString("010CurrentTireType"), "Standard");
      EXPECT_TRUE(store.hasKey("010CurrentBodyColor"));
    }
    engine.clear();
    test::resetDrivingState();
  }
}

INSTANTIATE_TEST_SUITE_P(Cars, TestTrackSceneTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "Assembled" : "TestCar";
                         });
// Without a name generator the single case is called by its index, 0.
INSTANTIATE_TEST_SUITE_P(Cars, AssembledTestTrackSceneTest, ::testing::Values(true));

}  // namespace
}  // namespace cs
