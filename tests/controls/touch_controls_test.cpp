/*
 * Presses the on-screen controls with simulated fingers, lets time run and checks both the
 * control's own value and what reaches the car. ControlsWorld supplies the canvas, the car, the
 * input and the save store; control() or drive() puts a control in it, and run() advances the
 * clock. Ramps move in fixed steps of 0.02 s, so the expected numbers are a rate times whole
 * steps, whatever the frame rate. Much of the state, such as GasButton::pressed, the arrow inputs,
 * the sensitivities and TheManager's fields, is static and shared beyond a single world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "controls/control_sensitivity.h"
#include "controls/controller_type_selector.h"
#include "controls/repair_button.h"
#include "controls/touch_axis_button.h"
#include "controls_world.h"
#include "platform/render/camera.h"

namespace cs {
namespace {

using test::ControlsWorld;

// Rising at 8 per second is 0.16 a step: three steps give 0.48, six give 0.96, and the seventh
// would give 1.12 and is held at 1. Falling at 10 per second is 0.2 a step, so three steps leave
// 0.4 and two more leave nothing.
TEST(GasButtonTest, RampsUpIn0125sAndDownIn01s) {
  ControlsWorld world;
  auto& gas = world.control<GasButton>("Gas", {500.0f, -250.0f});
  EXPECT_FALSE(GasButton::pressed);
  world.tap(gas, true);
  EXPECT_TRUE(GasButton::pressed);
  world.run(0.06f);
  EXPECT_NEAR(gas.input, 0.48f, 1e-5f) << "8 per second, by fixed steps";
  EXPECT_NEAR(world.car->input.gas, 0.48f, 1e-5f) << "the car has this step's value";
  world.run(0.06f);
  EXPECT_NEAR(gas.input, 0.96f, 1e-5f);
  world.run(0.02f);
  EXPECT_FLOAT_EQ(gas.input, 1.0f) << "full by the step that passes 0.125 s";
  EXPECT_FLOAT_EQ(world.car->input.gas, 1.0f);
  world.run(0.5f);
  EXPECT_FLOAT_EQ(gas.input, 1.0f) << "clamped";

  world.tap(gas, false);
  EXPECT_FALSE(GasButton::pressed);
  world.run(0.06f);
  EXPECT_NEAR(gas.input, 0.4f, 1e-5f);
  world.run(0.04f);
  EXPECT_NEAR(gas.input, 0.0f, 1e-6f) << "10 per second: empty after 0.1 s";
  EXPECT_NEAR(world.car->input.gas, 0.0f, 1e-6f);
}

TEST(GasButtonTest, HoldingGasSwitchesTheBrakeLampsOffAndTiltsThePedal) {
  ControlsWorld world;
  std::vector<bool> flares;
  // Records every lamp switch in order, so the test can tell no call at all from a call with
  // false.
  TheManager::setActiveLensFlaresHook = [&](bool on) { flares.push_back(on); };
  auto& gas = world.control<GasButton>("Gas", {500.0f, -250.0f});
  GameObject& pedal = world.engine.createObject("Pedal", &gas.gameObject());
  gas.gasSpritePivot = &pedal;
  world.run(0.1f);
  EXPECT_TRUE(flares.empty()) << "not while released";
  world.tap(gas, true);
  world.run(0.15f);
  ASSERT_FALSE(flares.empty());
  EXPECT_FALSE(flares.back());
  EXPECT_NEAR(pedal.transform().localEulerAngles().x, 40.0f, 0.01f);
  world.tap(gas, false);
  world.run(0.15f);
  // An angle just under zero may read back as 359.99. Adding 180, wrapping at 360 and taking 180
  // off again turns that into -0.01, which passes as close to zero.
  EXPECT_NEAR(std::fmod(pedal.transform().localEulerAngles().x + 180.0f, 360.0f) - 180.0f, 0.0f,
              0.01f);
}

TEST(BrakeButtonTest, BrakesWithTheLampsOnWhileHeld) {
  ControlsWorld world;
  std::vector<bool> flares;
  std::vector<float> glows;
  TheManager::setActiveLensFlaresHook = [&](bool on) { flares.push_back(on); };
  TheManager::setBrakeMaterialHook = [&](float g) { glows.push_back(g); };
  auto& brake = world.control<BrakeButton>("Brake", {-500.0f, -250.0f});
  world.tap(brake, true);
  // No time has run since the press, so the lamps are switched by the press itself while the brake
  // value waits for a step. Comparing the whole list also catches a repeated call.
  EXPECT_EQ(flares, std::vector<bool>{true}) << "the lamps light at the press";
  EXPECT_EQ(glows, std::vector<float>{1.0f});
  world.run(0.02f);
  EXPECT_FLOAT_EQ(world.car->input.brake, 1.0f) << "full brake from the next step";
  world.tap(brake, false);
  world.run(0.02f);
  EXPECT_FLOAT_EQ(world.car->input.brake, 0.0f);
  EXPECT_EQ(flares, (std::vector<bool>{true, false}));
  // The brake material drops to a glow of 0.5 on release, not to 0.
  EXPECT_EQ(glows, (std::vector<float>{1.0f, 0.5f}));
}

TEST(ArrowsTest, TheTwoSidesRiseAndFallBackByTheirRates) {
  ControlsWorld world;
  auto& right = world.control<ArrowsControlButton>("Right", {-350.0f, -250.0f});
  // Both arrows are the same class; this flag decides which of the two shared inputs the button
  // feeds.
  right.right = true;
  auto& left = world.control<ArrowsControlButton>("Left", {-550.0f, -250.0f});
  left.left = true;

  world.ui.pointerDown(1, world.centreOf(right));
  world.run(0.24f);
  EXPECT_NEAR(ArrowsControlButton::rightInput, 0.48f, 1e-5f) << "sensitivity 2 for 0.24 s";
  EXPECT_NEAR(world.car->input.steer, 0.48f, 1e-5f);

  world.ui.pointerUp(1, world.centreOf(right));
  world.run(0.04f);
  EXPECT_NEAR(ArrowsControlButton::rightInput, 0.28f, 1e-5f) << "falls back at 5 per second";
  world.run(0.06f);
  // Three steps at 5 per second would take off 0.30, more than the 0.28 left, so the value has to
  // stop at zero instead of passing to the other side.
  EXPECT_FLOAT_EQ(ArrowsControlButton::rightInput, 0.0f);
  EXPECT_FLOAT_EQ(world.car->input.steer, 0.0f);

  world.ui.pointerDown(1, world.centreOf(right));
  // A second pointer number is a second finger, so the right arrow stays held while the left one
  // goes down.
  world.ui.pointerDown(2, world.centreOf(left));
  world.run(0.24f);
  EXPECT_NEAR(ArrowsControlButton::leftInput, 0.48f, 1e-5f);
  // The car gets right minus left, here 0.48 - 0.48.
  EXPECT_NEAR(world.car->input.steer, 0.0f, 1e-5f) << "both held with equal sensitivity";
}

TEST(SteeringWheelTest, InputIsTheAngleOverFullLockInHundredths) {
  const struct {
    float angle, maxAngle, input;
  } cases[] = {
      {150.0f, 300.0f, 0.5f},    // half lock
      {-300.0f, 300.0f, -1.0f},  // full lock left
      {150.4f, 300.0f, 0.5f},    // 0.5013 shows as 0.50
      {2.0f, 300.0f, 0.01f},     // 0.0067 rounds up to a hundredth
      {1.0f, 300.0f, 0.0f},      // 0.0033 rounds down to none
  };
  ControlsWorld world;
  SteeringWheel& wheel = UiBuilder(world.engine).add<SteeringWheel>(*world.canvas, "Wheel", {});
  // No frame runs between setting the fields and reading the input, so GetInput has to work from
  // the angle and the lock alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    wheel.wheelAngle = c.angle;
    wheel.maxAngle = c.maxAngle;
    EXPECT_FLOAT_EQ(wheel.GetInput(), c.input);
  }
  wheel.wheelAngle = -10.5f;
  // Cutting off the fraction would give -10; rounding down goes away from zero on the left side.
  EXPECT_EQ(wheel.GetAngle(), -11) << "rounded down";
}

// Gives the drag tests a wheel with 300 degrees of lock and a finger that moves round its rim.
// SetUp places the wheel and runs a step before taking its centre, which at() then uses for every
// finger position; the wheel must not be moved afterwards.
class SteeringWheelDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    UiLayout layout;
    layout.position = {-450.0f, -180.0f};
    layout.size = {220.0f, 220.0f};
    wheel = &UiBuilder(world.engine).add<SteeringWheel>(*world.canvas, "Wheel", layout);
    wheel->maxAngle = 300.0f;
    world.drive(*wheel);
    world.run(0.02f);
    centre = world.centreOf(*wheel);
  }
  /// A window point at `degrees` clockwise from the top of the wheel, `radius` pixels out.
  Vec2 at(float degrees, float radius = 80.0f) const {
    const float a = degrees * kDegToRad;
    // Window y grows downwards, hence the minus: 0 degrees is 80 pixels above the centre, 90
    // degrees is 80 pixels to its right.
    return centre + Vec2(std::sin(a), -std::cos(a)) * radius;
  }
  /// Drags the finger round the rim to `degrees` in steps of 10.
  void dragTo(float from, float to) {
    // The starting point is left out because the finger is already there, and the sign of the step
    // picks the end test. The finger ends exactly on the target only if the distance is a multiple
    // of 10.
    const float step = to > from ? 10.0f : -10.0f;
    for (float d = from + step; step > 0 ? d <= to : d >= to; d += step) {
      world.ui.pointerMove(1, at(d));
      world.run(1.0f / 60.0f);
    }
  }

  ControlsWorld world;
  SteeringWheel* wheel = nullptr;
  Vec2 centre{0.0f};
};

TEST_F(SteeringWheelDrag, TurningTheFingerTurnsTheWheelAndTheCar) {
  world.ui.pointerDown(1, at(0.0f));
  EXPECT_TRUE(wheel->isPressed());
  dragTo(0.0f, 150.0f);
  EXPECT_NEAR(wheel->wheelAngle, 150.0f, 0.5f);
  world.run(1.0f / 60.0f);
  // 150 degrees out of a lock of 300 is half steering.
  EXPECT_NEAR(world.car->input.steer, 0.5f, 0.01f);
  // The transform's z angle counts anticlockwise, so a wheel turned 150 to the right reads 210 and
  // 360 - 210 gives 150 back. The wrap turns 360 into 0 for an unturned wheel.
  EXPECT_NEAR(std::fmod(360.0f - wheel->transform().eulerAngles().z, 360.0f), 150.0f, 0.5f)
      << "the wheel's picture turns clockwise";
}

TEST_F(SteeringWheelDrag, FullLockIsClampedAndLettingGoSpinsItBack) {
  world.ui.pointerDown(1, at(0.0f));
  dragTo(0.0f, 170.0f);
  // The first point is -170, the same place as 190, so the finger moves 20 degrees on across the
  // bottom while its angle changes sign. The wheel has to count that as 20 forward, not 340 back.
  dragTo(-180.0f, 0.0f);  // round through the bottom and up the left: 360 degrees in all
  // The finger has now gone 420 degrees round, well past the lock of 300.
  dragTo(0.0f, 60.0f);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 300.0f);
  EXPECT_FLOAT_EQ(wheel->GetInput(), 1.0f);

  world.ui.pointerUp(1, at(60.0f));
  EXPECT_FALSE(wheel->isPressed());
  world.run(0.02f);
  // 10 degrees per 1/60 s is 600 a second, or 12 in a step of 0.02 s.
  EXPECT_NEAR(wheel->wheelAngle, 288.0f, 1e-3f) << "10 degrees per 1/60 s, by fixed steps";
  // Two frames add up to 0.0139 s, short of a step; the third makes 0.0208 s and lets one step
  // run.
  world.runFrames(2, 1.0f / 144.0f);  // not a whole step yet at 144 frames a second
  EXPECT_NEAR(wheel->wheelAngle, 288.0f, 1e-3f) << "a fast frame rate does not spin it faster";
  world.runFrames(1, 1.0f / 144.0f);
  EXPECT_NEAR(wheel->wheelAngle, 276.0f, 1e-3f);
  // 276 degrees at 12 a step is exactly 23 steps.
  world.run(23 * 0.02f);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
}

TEST_F(SteeringWheelDrag, ATouchNearTheCentreDoesNotTurnIt) {
  world.ui.pointerDown(1, at(0.0f));
  world.ui.pointerMove(1, at(90.0f, 4.0f));  // within the 5-pixel dead zone
  world.run(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(wheel->wheelAngle, 0.0f);
  world.ui.pointerMove(1, at(100.0f, 80.0f));
  world.run(1.0f / 60.0f);
  // The move inside the dead zone turned nothing but was still remembered as 90 degrees, so going
  // on to 100 adds 10. Counting from the first touch at 0 would jump the wheel by 100.
  EXPECT_NEAR(wheel->wheelAngle, 10.0f, 0.5f) << "counted from where the finger last was";
}

TEST(NOSButtonTest, TheBoostOnlyStartsWithNitroAndGasToBurn) {
  const struct {
    float nitro, gas;
    bool boosts;
  } cases[] = {
      {8.0f, 1.0f, false},   // too little nitro: the input rises, nothing else
      {20.0f, 0.6f, true},   // enough of both
      {20.0f, 0.5f, false},  // gas must be above half
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nitro);
    // A new world for each case does not reset the static fields, so those the test relies on are
    // set again below.
    ControlsWorld world;
    TheManager::useBlurEffect = true;
    NOSButton::extraNos = 0.2f;
    auto& nos = world.control<NOSButton>("Nitro", {500.0f, -50.0f});
    GameObject& blur = world.engine.createObject("Blur");
    blur.setActive(false);
    nos.motionBlurEffect = &blur;
    GameObject& lights = world.engine.createObject("NitroLights");
    lights.setActive(false);
    TheManager::nosLightEffectParent = &lights;
    Camera& camera = world.engine.createObject("Camera").addComponent<Camera>();
    camera.fieldOfView = 63.0f;
    TheManager::mainGamePlayCam = &camera;
    // Starts at a value the camera does not have, so a stored 63 can only come from the boost
    // starting.
    TheManager::lastFov = 0.0f;
    world.car->nos = c.nitro;
    auto& gas = world.control<GasButton>("Gas", {500.0f, -250.0f});
    gas.input = c.gas;
    // Without this the released gas button would fall during the step, and the case would not be
    // tested at its own gas value.
    gas.direction = 0.0f;  // held where it is

    world.tap(nos, true);
    EXPECT_TRUE(NOSButton::pressed);
    world.run(0.02f);
    // The car's boost input rises in all three cases; the nitro and gas limits decide only about
    // the boosting flag, the blur, the lights and the saved field of view.
    EXPECT_FLOAT_EQ(world.car->input.boost, 1.71f);
    EXPECT_EQ(TheManager::boosting, c.boosts);
    EXPECT_EQ(blur.activeSelf(), c.boosts);
    EXPECT_EQ(lights.activeSelf(), c.boosts);
    EXPECT_FLOAT_EQ(TheManager::lastFov, c.boosts ? 63.0f : 0.0f);

    world.tap(nos, false);
    EXPECT_FALSE(NOSButton::pressed);
    world.run(0.02f);
    EXPECT_FLOAT_EQ(world.car->input.boost, 1.0f);
    EXPECT_FALSE(TheManager::boosting);
    EXPECT_FALSE(blur.activeSelf());
    EXPECT_FALSE(lights.activeSelf());
  }
}

TEST(SensitivityTest, SavedOffsetsGiveTheControlsTheirRates) {
  // The rows fit 2 + 3s for the arrows, 0.8 + 1.5s for tilt and 600 / (2 + 3s) for the wheel's
  // lock; s = 0.2 gives 2.6, 1.1 and 230.77. A higher offset means a smaller lock, so the same
  // turn of the wheel steers more.
  const struct {
    float s, arrows, maxAngle, tilt;
  } cases[] = {
      {0.0f, 2.0f, 300.0f, 0.8f},       // never set
      {-0.5f, 0.5f, 1200.0f, 0.05f},    // slowest
      {0.5f, 3.5f, 171.42857f, 1.55f},  // quickest
      {0.2f, 2.6f, 230.76923f, 1.1f},   // a slider at 0.7
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_NEAR(ControlSensitivity::arrows(c.s), c.arrows, 1e-5f);
    EXPECT_NEAR(ControlSensitivity::steeringWheelMaxAngle(c.s), c.maxAngle, 1e-3f);
    EXPECT_NEAR(ControlSensitivity::tilt(c.s), c.tilt, 1e-5f);

    ControlsWorld world;
    SteeringWheel& wheel = UiBuilder(world.engine).add<SteeringWheel>(*world.canvas, "Wheel", {});
    world.store.setFloat("ArrowSensitivity", c.s);
    world.store.setFloat("SteeringWheelSensitivity", c.s);
    world.store.setFloat("TiltSensitivity", c.s);
    // The arrow and tilt rates go to static fields, the lock to each wheel passed in.
    ControlSensitivity::applySaved(world.store, {&wheel});
    EXPECT_NEAR(ArrowsControlButton::sensitivity, c.arrows, 1e-5f);
    EXPECT_NEAR(wheel.maxAngle, c.maxAngle, 1e-3f);
    EXPECT_NEAR(AccelerometerInputSetter::sensitivity, c.tilt, 1e-5f);
  }
}

TEST(AccelerometerTest, TheTiltTimesTheSensitivitySteersUnclamped) {
  ControlsWorld world;
  world.drive(world.engine.createObject("Tilt").addComponent<AccelerometerInputSetter>());
  AccelerometerInputSetter::sensitivity = 1.55f;
  world.input.setTilt(1.0f);
  world.run(0.05f);
  // Compared with the acceleration the input reports, not with the tilt that was set, so the test
  // holds only the multiplication to account.
  EXPECT_NEAR(world.car->input.steer, world.input.acceleration().x * 1.55f, 1e-5f);
  EXPECT_GT(world.car->input.steer, 1.0f) << "not clamped here";
  world.input.clearTilt();
}

TEST(RepairButtonTest, AClickAsksTheCarForARepair) {
  ControlsWorld world;
  auto& repair = world.control<RepairButton>("Repair", {0.0f, 250.0f});
  world.tap(repair, true);
  world.tap(repair, false);
  // Set by the click alone; no step runs before the check.
  EXPECT_TRUE(world.car->repairNow);
}

TEST(TouchAxisButtonTest, RisesWhileHeldAndEmptiesWhenHidden) {
  ControlsWorld world;
  auto& axis = world.control<TouchAxisButton>("Axis", {0.0f, 0.0f});
  world.tap(axis, true);
  world.run(0.2f);
  EXPECT_NEAR(axis.input, 0.6f, 1e-5f) << "3 per second, by fixed steps";
  // No step runs after hiding, so the value and the held state must be cleared by the deactivation
  // itself.
  axis.gameObject().setActive(false);
  EXPECT_FLOAT_EQ(axis.input, 0.0f);
  EXPECT_FALSE(axis.pressing);
}

TEST(ControllerTypeTest, TheChosenParentShowsAndTheNitroButtonMoves) {
  const struct {
    int type;
    Vec3 nosPosition;
  } cases[] = {
      {0, Vec3(0.0f)},                 // arrows chosen in the menu: the pivot at zero
      {1, Vec3(0.0f, 40.0f, 0.0f)},    // steering wheel
      {2, Vec3(0.0f, -100.0f, 0.0f)},  // tilt
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    ControlsWorld world;
    auto& selector = world.engine.createObject("Selector").addComponent<ControllerTypeSelector>();
    GameObject* parents[3] = {&world.engine.createObject("Arrows"),
                              &world.engine.createObject("Wheel"),
                              &world.engine.createObject("Tilt")};
    selector.arrowsControllerParent = parents[0];
    selector.steeringControllerParent = parents[1];
    selector.tiltControllerParent = parents[2];
    Widget* buttons[3] = {&world.engine.createObject("A").addComponent<Widget>(),
                          &world.engine.createObject("B").addComponent<Widget>(),
                          &world.engine.createObject("C").addComponent<Widget>()};
    selector.arrowsActivateButton = buttons[0];
    selector.steeringactivateButton = buttons[1];
    selector.tiltActivateButton = buttons[2];
    GameObject& nos = world.engine.createObject("NosPivot");
    // A position none of the cases expects, so even the zero of the arrows case proves that the
    // pivot was moved.
    nos.transform().setLocalPosition({7.0f, 7.0f, 0.0f});
    selector.nosPivot = &nos;

    selector.activate(c.type);
    EXPECT_EQ(world.store.getInt("CurrentControllerType"), c.type);
    for (int i = 0; i < 3; ++i) {
      // Exactly one parent is shown and one button highlighted; the other two must be switched off
      // as well.
      EXPECT_EQ(parents[i]->activeSelf(), i == c.type);
      EXPECT_EQ(buttons[i]->color(),
                i == c.type ? selector.controllerActivatedColor : selector.controllerDefaultColor);
    }
    EXPECT_EQ(nos.transform().localPosition(), c.nosPosition);
  }
}

TEST(ControllerTypeTest, ArrowsAtSceneStartKeepTheLaidOutNitroButton) {
  ControlsWorld world;
  auto& selector = world.engine.createObject("Selector").addComponent<ControllerTypeSelector>();
  GameObject& arrows = world.engine.createObject("Arrows");
  GameObject& wheel = world.engine.createObject("Wheel");
  selector.arrowsControllerParent = &arrows;
  selector.steeringControllerParent = &wheel;
  GameObject& nos = world.engine.createObject("NosPivot");
  nos.transform().setLocalPosition({7.0f, 7.0f, 0.0f});
  selector.nosPivot = &nos;
  // Choosing arrows through activate would put the pivot at zero; showing the saved type leaves it
  // where the layout had it. The tilt parent and the three buttons are not set here, so showSaved
  // has to manage without them.
  selector.showSaved(world.store);  // never saved: arrows
  EXPECT_TRUE(arrows.activeSelf());
  EXPECT_FALSE(wheel.activeSelf());
  EXPECT_EQ(nos.transform().localPosition(), Vec3(7.0f, 7.0f, 0.0f));
}

}  // namespace
}  // namespace cs
