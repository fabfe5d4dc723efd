/*
 * Feeds keys, gamepad axes and screen touches into a driven car and checks what reaches the car's
 * input. In the first half, an injected key or axis passes through ControlBindings to
 * PlayerDriveInput, which fills the car's input on the next fixed step, so each injection needs a
 * run before its checks. The second half presses the handbrake on a car with real wheels and
 * follows its friction. Both halves also read static flags such as TheManager::driftMode, which
 * belong to no single world, so a test depends on the state they start in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "controls/control_bindings.h"
#include "controls/device_drive_input.h"
#include "controls/driving_actions.h"
#include "controls_world.h"
#include "driving/test_track_world.h"
#include "platform/input/gamepad_layout.h"
#include "platform/vehicle/wheel_collider.h"

namespace cs {
namespace {

using test::ControlsWorld;
using test::TestTrackWorld;

/// The on-screen set of a driving scene plus the bindings that press it.
struct BoundControls {
  explicit BoundControls(ControlsWorld& world) {
    gas = &world.control<GasButton>("Gas", {520.0f, -250.0f});
    brake = &world.control<BrakeButton>("Brake", {380.0f, -250.0f});
    handBrake = &world.control<HandBrakeButton>("HandBrake", {520.0f, -100.0f});
    nitro = &world.control<NOSButton>("Nitro", {380.0f, -100.0f});
    // The right arrow has to be created before the left one: ControlsWorld::drive puts the first
    // arrow it meets in the driver's rightArrow slot and the next in leftArrow.
    right = &world.control<ArrowsControlButton>("Right", {-380.0f, -250.0f});
    right->right = true;
    left = &world.control<ArrowsControlButton>("Left", {-540.0f, -250.0f});
    left->left = true;
    bindings = &world.engine.createObject("Bindings").addComponent<ControlBindings>();
    bindings->gas = gas;
    bindings->brake = brake;
    bindings->handBrake = handBrake;
    bindings->nitro = nitro;
    bindings->rightArrow = right;
    bindings->leftArrow = left;
    // The link goes both ways: the bindings know the driver, and the driver reads keys and gamepad
    // through its devices pointer.
    bindings->driver = world.driver;
    world.driver->devices = bindings;
  }
  GasButton* gas;
  BrakeButton* brake;
  HandBrakeButton* handBrake;
  NOSButton* nitro;
  ArrowsControlButton* right;
  ArrowsControlButton* left;
  ControlBindings* bindings;
};

TEST(ControlBindingsTest, KeysRampTheirOwnThrottleAndSteeringAndPressTheHandbrakeAndNitro) {
  ControlsWorld world;
  BoundControls c(world);
  world.input.injectKey("W", true);
  world.input.injectKey("Space", true);
  world.input.injectKey("Left Shift", true);
  world.input.injectKey("D", true);
  // Five fixed steps of 0.02 s, short enough to catch both ramps part way. The tolerances leave
  // room for a step more or less.
  world.run(0.1f);
  EXPECT_NEAR(world.car->input.gas, 0.1f / DeviceDriveInput::kGasRampSeconds, 0.04f)
      << "the throttle ramps in";
  EXPECT_NEAR(world.car->input.steer, 0.1f / DeviceDriveInput::kSteerRampSeconds, 0.06f)
      << "so does the steering";
  EXPECT_FALSE(GasButton::pressed) << "the on-screen pedal is left to fingers";
  EXPECT_FALSE(c.right->rpressing);
  // Brings the hold to 0.4 s in total, by which time both ramps must have reached exactly 1.
  world.run(0.3f);
  EXPECT_FLOAT_EQ(world.car->input.gas, 1.0f);
  EXPECT_FLOAT_EQ(world.car->input.steer, 1.0f) << "full lock standing still";
  EXPECT_FLOAT_EQ(world.car->input.handbrake, 1.0f);
  EXPECT_TRUE(TheManager::driftMode);
  // Unlike the throttle key, the nitro key does raise its button's static flag.
  EXPECT_TRUE(NOSButton::pressed);
  EXPECT_GT(world.car->input.boost, 1.5f);

  world.input.injectKey("W", false);
  world.input.injectKey("Space", false);
  world.input.injectKey("Left Shift", false);
  world.input.injectKey("D", false);
  // 0.25 s is 12.5 steps, which run() rounds to 13, and that must be enough for throttle and
  // steering to fall all the way back to 0. Boost rests at 1, not 0.
  world.run(0.25f);
  EXPECT_FLOAT_EQ(world.car->input.gas, 0.0f);
  EXPECT_FLOAT_EQ(world.car->input.handbrake, 0.0f);
  EXPECT_FALSE(TheManager::driftMode);
  EXPECT_FLOAT_EQ(world.car->input.boost, 1.0f);
  EXPECT_FLOAT_EQ(world.car->input.steer, 0.0f);
}

/// Which steering control a driving scene shows.
enum class Shown { Arrows, Wheel, Tilt };

class GamepadInEveryMode : public ::testing::TestWithParam<Shown> {};

TEST_P(GamepadInEveryMode, TriggersAndTheStickAreAnalog) {
  ControlsWorld world;
  BoundControls c(world);
  // The arrows stay linked to the driver and the bindings in the other two modes; only their
  // objects are switched off.
  if (GetParam() != Shown::Arrows) {
    c.right->gameObject().setActive(false);
    c.left->gameObject().setActive(false);
  }
  if (GetParam() == Shown::Wheel) {
    UiLayout layout;
    layout.size = {220.0f, 220.0f};
    SteeringWheel& wheel =
        UiBuilder(world.engine).add<SteeringWheel>(*world.canvas, "Wheel", layout);
    // The wheel is linked twice, to the bindings here and to the driver below, while the tilt
    // control goes to the driver alone.
    c.bindings->steeringWheel = &wheel;
    world.drive(wheel);
  }
  if (GetParam() == Shown::Tilt)
    world.drive(world.engine.createObject("Tilt").addComponent<AccelerometerInputSetter>());
  world.input.injectAxis(GamepadAxis::RightTrigger, 0.6f);
  world.input.injectAxis(GamepadAxis::LeftTrigger, 0.4f);
  world.input.injectAxis(GamepadAxis::LeftX, -0.5f);
  world.run(0.1f);
  // The expected value is read from the action itself, so the test does not repeat how a raw axis
  // is mapped. The bounds that follow are still needed, because the comparison alone would also
  // pass if both sides were stuck at 0 or 1.
  EXPECT_NEAR(world.car->input.gas, world.input.action(DrivingAction::kGas), 1e-5f);
  EXPECT_GT(world.car->input.gas, 0.3f);
  EXPECT_LT(world.car->input.gas, 0.7f) << "a part-pulled trigger is part throttle";
  EXPECT_NEAR(world.car->input.brake, world.input.action(DrivingAction::kBrake), 1e-5f);
  EXPECT_GT(world.car->input.brake, 0.1f);
  EXPECT_NEAR(world.car->input.steer, world.input.action(DrivingAction::kSteer), 1e-5f);
  EXPECT_LT(world.car->input.steer, -0.2f);
  EXPECT_GT(world.car->input.steer, -0.6f) << "half a stick is part lock";

  // A stick resting inside its dead zone steers nothing; released triggers drive nothing.
  world.input.injectAxis(GamepadAxis::LeftX, 0.1f);
  world.input.injectAxis(GamepadAxis::RightTrigger, 0.0f);
  world.input.injectAxis(GamepadAxis::LeftTrigger, 0.0f);
  world.run(0.3f);
  EXPECT_NEAR(world.car->input.steer, 0.0f, 0.05f) << "(the tilt keeps its own smoothing)";
  EXPECT_FLOAT_EQ(world.car->input.gas, 0.0f);
  EXPECT_FLOAT_EQ(world.car->input.brake, 0.0f);
}

// A TEST_P body runs only for the values listed here, so a new Shown value needs adding to this
// list as well.
INSTANTIATE_TEST_SUITE_P(Modes, GamepadInEveryMode,
                         ::testing::Values(Shown::Arrows, Shown::Wheel, Shown::Tilt));

TEST(ControlBindingsTest, AFingerAndAKeyHoldingTheGasLetGoSeparately) {
  ControlsWorld world;
  BoundControls c(world);
  world.tap(*c.gas, true);
  world.input.injectKey("Up", true);
  world.run(0.1f);
  world.input.injectKey("Up", false);
  world.run(0.1f);
  EXPECT_TRUE(GasButton::pressed) << "the finger still holds it";
  // No frame runs before the check, so the release has to take effect within the pointer event
  // itself.
  world.tap(*c.gas, false);
  EXPECT_FALSE(GasButton::pressed);
}

TEST(ControlBindingsTest, GearCameraResetPauseAndLightsKeys) {
  ControlsWorld world;
  BoundControls c(world);
  int camera = 0, reset = 0, pause = 0, lights = 0;
  c.bindings->onCamera = [&] { ++camera; };
  c.bindings->onReset = [&] { ++reset; };
  c.bindings->onPause = [&] { ++pause; };
  c.bindings->onLights = [&] { ++lights; };
  for (const char* key : {"C", "R", "Escape", "L"}) {
    world.input.injectKey(key, true);
    // The key stays down for three fixed steps (2.5 rounded up), yet each counter must end at 1: a
    // callback fires once per press, not once per frame held.
    world.run(0.05f);
    world.input.injectKey(key, false);
    world.run(0.05f);
  }
  EXPECT_EQ(camera, 1);
  EXPECT_EQ(reset, 1);
  EXPECT_EQ(pause, 1);
  EXPECT_EQ(lights, 1);
}

/// The handbrake on a real car, so that "drifting now" can be true.
class HandBrakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& o = world.engine.createObject("HandBrake");
    handBrake = &o.addComponent<HandBrakeButton>();
    driver = &o.addComponent<PlayerDriveInput>();
    // The driver needs the button, and the car needs the driver; with either link missing, a pull
    // would never reach the car's input.
    driver->handBrake = handBrake;
    world.car().driver = driver;
  }
  /// Pulls or lets go, then runs the fixed step in which the car hears it.
  void pull(bool on) {
    // Calls the button directly, so these tests need no canvas or pointer events.
    if (on)
      handBrake->press();
    else
      handBrake->release();
    world.simulate(Time::kFixedDelta);
  }
  // True only if every wheel carries exactly these six drift values. Stiffness is left out because
  // it differs by wheel and is checked separately.
  bool wheelsOnDriftFriction() const {
    for (const CarWheelState& s : world.behaviour->wheelStates()) {
      const WheelCollider& w = *s.wheel.get();
      if (w.forwardFriction.extremumSlip != 0.25f || w.forwardFriction.asymptoteSlip != 0.8f ||
          w.forwardFriction.asymptoteValue != 0.5f || w.sidewaysFriction.extremumSlip != 0.4f ||
          w.sidewaysFriction.asymptoteSlip != 0.5f || w.sidewaysFriction.asymptoteValue != 0.75f)
        return false;
    }
    return true;
  }
  // Compares each wheel with the setup it stored at the start, looking at sideways friction and
  // the force application point.
  bool wheelsOnOwnFriction() const {
    for (const CarWheelState& s : world.behaviour->wheelStates()) {
      const WheelCollider& w = *s.wheel.get();
      if (w.sidewaysFriction != s.startSetup.sidewaysFriction ||
          w.forceAppPointDistance != s.startSetup.forceAppPointDistance)
        return false;
    }
    return true;
  }

  TestTrackWorld world;
  // Both components live on an object in the world's engine; the fixture only points at them.
  HandBrakeButton* handBrake = nullptr;
  PlayerDriveInput* driver = nullptr;
};

TEST_F(HandBrakeTest, PullingItSwitchesTheWheelsToDriftFrictionAndBack) {
  pull(true);
  EXPECT_TRUE(TheManager::driftMode);
  EXPECT_FLOAT_EQ(world.car().input.handbrake, 1.0f);
  EXPECT_TRUE(wheelsOnDriftFriction());
  for (const CarWheelState& s : world.behaviour->wheelStates()) {
    // The force application point is held to a range, not to one fixed value.
    EXPECT_GE(s.wheel->forceAppPointDistance, 0.1f);
    EXPECT_LE(s.wheel->forceAppPointDistance, 1.0f);
    EXPECT_FLOAT_EQ(s.wheel->sidewaysFriction.stiffness, s.startSetup.sidewaysFriction.stiffness)
        << "each wheel keeps its own stiffness";
  }
  pull(false);
  EXPECT_FALSE(TheManager::driftMode);
  EXPECT_FLOAT_EQ(world.car().input.handbrake, 0.0f);
  EXPECT_TRUE(wheelsOnOwnFriction());
}

TEST_F(HandBrakeTest, LettingGoWhileStillDriftingKeepsDriftMode) {
  const Vec3 forward = world.carObject().transform().forward();
  const Vec3 right = world.carObject().transform().right();
  pull(true);
  // Forward plus right, normalised, gives a 45 degree slide: about 8.5 m/s along each axis out of
  // 12.
  world.body().setVelocity(glm::normalize(forward + right) * 12.0f);
  world.simulate(2 * Time::kFixedDelta);
  // An assertion, since letting go proves nothing here unless the car is really drifting at that
  // moment.
  ASSERT_TRUE(world.car().driftingNow());
  pull(false);
  EXPECT_TRUE(TheManager::driftMode);
  EXPECT_TRUE(wheelsOnDriftFriction());
  // The handbrake input and drift mode part ways here: the input drops at once while the mode and
  // its friction stay.
  EXPECT_FLOAT_EQ(world.car().input.handbrake, 0.0f);
}

TEST_F(HandBrakeTest, ADriftExtremeChallengeKeepsDriftModeWhateverTheHandbrakeDoes) {
  TheManager::driftExtremeMode = true;
  // Mode and friction are set by hand because, with driftExtremeMode on, the handbrake must leave
  // the mode alone.
  TheManager::driftMode = true;
  world.car().applyWheelFriction(true);
  pull(true);
  pull(false);
  EXPECT_TRUE(TheManager::driftMode);
  EXPECT_TRUE(wheelsOnDriftFriction());

  // The same rule from the other side: with the mode off, a pull still brakes but must not turn it
  // on.
  TheManager::driftMode = false;
  world.car().applyWheelFriction(false);
  pull(true);
  EXPECT_FALSE(TheManager::driftMode) << "nor does pulling it switch drift mode on";
  EXPECT_FLOAT_EQ(world.car().input.handbrake, 1.0f);
}

}  // namespace
}  // namespace cs
