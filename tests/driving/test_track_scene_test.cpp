#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "controls/gas_button.h"
#include "controls/steering_wheel.h"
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
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"
#include "test_track_world.h"

namespace cs {
namespace {

/// The scene as the executable runs it, headless: input, physics and UI as engine services.
class TestTrackSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::resetDrivingState();
    TheManager::attach(store);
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
    run(0.1f);
    car = TheManager::carController.get();
    ASSERT_NE(car, nullptr);
  }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.frame(1.0f / 60.0f);
  }
  Vec2 centreOf(const char* path) {
    ui.updateLayout();
    GameObject* o = engine.find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->getComponent<Widget>()->windowCenter() : Vec2(0.0f);
  }
  Vec3 carPosition() const { return car->transform().position(); }

  MemorySaveStore store;
  Engine engine;
  Input input;
  UiSystem ui{engine};
  PhysicsWorld world{engine};
  VehicleController* car = nullptr;
};

TEST_F(TestTrackSceneTest, TheCarDrivesOffWhenTheGasPedalIsHeld) {
  load();
  EXPECT_NE(TheManager::menuController.get(), nullptr);
  EXPECT_NE(TheManager::menuController->gearTriangle.get(), nullptr);
  EXPECT_FLOAT_EQ(car->settings.engineTorque, 350.0f / 1.4f) << "car 010's record, stock";
  const Vec3 start = carPosition();
  ui.pointerDown(1, centreOf("DrivingControls/GasButton"));
  run(3.0f);
  EXPECT_GT(car->speed(), 40.0f);
  EXPECT_GT(carPosition().z - start.z, 15.0f) << "straight ahead, along +z";
  EXPECT_NEAR(carPosition().x, start.x, 1.0f);
  auto* speed = engine.find("DrivingControls/Readout/Speed")->getComponent<Label>();
  EXPECT_NEAR(std::stof(speed->text()), car->speed(), 2.0f) << "the readout lags a frame at most";

  ui.pointerUp(1, centreOf("DrivingControls/GasButton"));
  GameObject* track = engine.find("TestTrack");
  track->getComponent<TestTrack>()->ResetCar();
  run(1.0f);  // dropped onto its springs
  EXPECT_LT(glm::distance(carPosition(), start), 0.5f);
  EXPECT_LT(car->speed(), 1.0f);
}

TEST_F(TestTrackSceneTest, TheKeyboardDrivesTheSameCar) {
  load();
  input.injectKey("Up", true);
  run(2.0f);
  EXPECT_TRUE(GasButton::pressed);
  EXPECT_GT(car->speed(), 25.0f);
  input.injectKey("Left", true);
  run(1.0f);
  EXPECT_LT(carPosition().x, -0.5f) << "turned left (towards -x)";
  input.injectKey("Up", false);
  input.injectKey("Left", false);
}

TEST_F(TestTrackSceneTest, TheSavedControllerTypeIsTheOneShown) {
  store.setInt("CurrentControllerType", 1);
  load();
  EXPECT_FALSE(engine.find("DrivingControls/ArrowsController")->activeSelf());
  EXPECT_TRUE(engine.find("DrivingControls/SteeringController")->activeSelf());
  EXPECT_FALSE(engine.find("DrivingControls/TiltController")->activeSelf());
  auto* wheel = engine.find("DrivingControls/SteeringController/SteeringWheel")
                    ->getComponent<SteeringWheel>();
  EXPECT_FLOAT_EQ(wheel->maxAngle, 300.0f) << "the sensitivity offset 0";
}

TEST_F(TestTrackSceneTest, ADriftClosesASecondAfterTheCarStopsSliding) {
  load();
  ui.pointerDown(1, centreOf("DrivingControls/GasButton"));
  run(3.0f);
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
  for (int i = 0; i < 6 * 60 && TheManager::driftMode; ++i) {
    engine.frame(1.0f / 60.0f);
    sinceSlide = car->driftingNow() ? 0.0f : sinceSlide + 1.0f / 60.0f;
  }
  EXPECT_FALSE(TheManager::driftMode);
  EXPECT_NEAR(sinceSlide, 1.0f, 0.05f);
  EXPECT_FALSE(car->driftFrictionApplied());
}

}  // namespace
}  // namespace cs
