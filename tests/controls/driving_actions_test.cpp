/*
 * Feeds made-up key, button and axis readings into an Input built from drivingInputDesc() and
 * checks what the driving actions read back. A test injects raw state first and then calls
 * newFrame, which turns it into action values and press or release edges, so an injection shows
 * nothing until the next frame. The tests build an Input of their own, and no held key carries
 * over from one to the next. The last test lets an Engine run the frames instead of calling
 * newFrame directly.
 */
#include "controls/driving_actions.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/input/input.h"

namespace cs {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The Left row expects -1 and still a press, so an edge goes by the size of the value and not by
// its sign.
TEST(DrivingActions, DefaultKeysDriveEveryAction) {
  struct Row {
    const char* key;
    std::string_view action;
    float value;
  };
  const Row rows[] = {
      {"Up", DrivingAction::kGas, 1.0f},
      {"W", DrivingAction::kGas, 1.0f},
      {"Down", DrivingAction::kBrake, 1.0f},
      {"S", DrivingAction::kBrake, 1.0f},
      {"Left", DrivingAction::kSteer, -1.0f},
      {"D", DrivingAction::kSteer, 1.0f},
      {"Space", DrivingAction::kHandbrake, 1.0f},
      {"Left Shift", DrivingAction::kNitro, 1.0f},
      {"Right Shift", DrivingAction::kNitro, 1.0f},
      {"C", DrivingAction::kCamera, 1.0f},
      {"R", DrivingAction::kReset, 1.0f},
      {"X", DrivingAction::kGearUp, 1.0f},
      {"Z", DrivingAction::kGearDown, 1.0f},
      {"Escape", DrivingAction::kPause, 1.0f},
      {"P", DrivingAction::kPause, 1.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    // A new Input for each row starts with nothing held. With a shared one, Up from the first row
    // would still hold the gas at 1 while the Down row expects every other action at 0.
    Input input(drivingInputDesc());
    input.injectKey(row.key, true);
    input.newFrame(kFrame);
    EXPECT_FLOAT_EQ(input.action(row.action), row.value);
    EXPECT_TRUE(input.actionPressed(row.action));
    // No other action moves.
    for (const std::string& other : input.actions().names()) {
      if (other != row.action) {
        EXPECT_EQ(input.action(other), 0.0f) << other;
      }
    }
  }
}

TEST(DrivingActions, DefaultGamepadControlsDriveEveryAction) {
  struct Row {
    const char* control;
    float raw;  ///< button: 1 down; axis: the raw reading
    std::string_view action;
    float value;
  };
  // A reading past the dead zone is stretched back over the full range: the trigger gives (0.525 -
  // 0.05) / 0.95 = 0.5, and the stick gives (0.6 - 0.2) / 0.8 = 0.5 with its sign kept.
  const Row rows[] = {
      {"RightTrigger", 1.0f, DrivingAction::kGas, 1.0f},
      {"RightTrigger", 0.525f, DrivingAction::kGas, 0.5f},  // analogue, after the 0.05 zone
      {"LeftTrigger", 1.0f, DrivingAction::kBrake, 1.0f},
      {"LeftX", -0.6f, DrivingAction::kSteer, -0.5f},  // after the 0.2 stick zone
      {"LeftX", 0.1f, DrivingAction::kSteer, 0.0f},    // drift inside the zone
      {"DPadRight", 1.0f, DrivingAction::kSteer, 1.0f},
      {"A", 1.0f, DrivingAction::kHandbrake, 1.0f},
      {"B", 1.0f, DrivingAction::kNitro, 1.0f},
      {"X", 1.0f, DrivingAction::kNitro, 1.0f},
      {"Y", 1.0f, DrivingAction::kCamera, 1.0f},
      {"Back", 1.0f, DrivingAction::kReset, 1.0f},
      {"RightShoulder", 1.0f, DrivingAction::kGearUp, 1.0f},
      {"LeftShoulder", 1.0f, DrivingAction::kGearDown, 1.0f},
      {"Start", 1.0f, DrivingAction::kPause, 1.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.control) + " " + std::to_string(row.raw));
    Input input(drivingInputDesc());
    // injectButton refuses a name that is not a button, and the row is then tried as an axis. A
    // name that is neither stops the test here.
    if (!input.injectButton(row.control, true)) {
      ASSERT_TRUE(input.injectAxis(row.control, row.raw));
    }
    input.newFrame(kFrame);
    EXPECT_NEAR(input.action(row.action), row.value, 1e-5);
  }
}

TEST(DrivingActions, TheStrongestBindingWinsAndOppositeKeysCancel) {
  Input input(drivingInputDesc());
  input.injectKey("Left", true);
  input.injectKey("Right", true);
  input.newFrame(kFrame);
  // Left at -1 and Right at 1 are equally strong, so neither wins.
  EXPECT_EQ(input.action(DrivingAction::kSteer), 0.0f);
  input.injectKey("Right", false);
  input.injectAxis(GamepadAxis::LeftX, 0.6f);  // 0.5 right against a full left key
  input.newFrame(kFrame);
  // The larger size wins outright; adding the two would have given -0.5.
  EXPECT_EQ(input.action(DrivingAction::kSteer), -1.0f);
  input.injectKey("Left", false);
  input.newFrame(kFrame);
  EXPECT_NEAR(input.action(DrivingAction::kSteer), 0.5f, 1e-5);
  // A key and a trigger together never read past full gas.
  input.injectKey("W", true);
  input.injectAxis(GamepadAxis::RightTrigger, 1.0f);
  input.newFrame(kFrame);
  EXPECT_EQ(input.action(DrivingAction::kGas), 1.0f);
}

TEST(DrivingActions, PressesAreEdgesFromEverySource) {
  Input input(drivingInputDesc());
  // A trigger squeezed slowly presses "Gas" once, when it passes halfway.
  const float pulls[] = {0.2f, 0.4f, 0.6f, 0.9f, 0.3f};
  const bool pressedAt[] = {false, false, true, false, false};
  const bool releasedAt[] = {false, false, false, false, true};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    input.injectAxis(GamepadAxis::RightTrigger, pulls[i]);
    input.newFrame(kFrame);
    EXPECT_EQ(input.actionPressed(DrivingAction::kGas), pressedAt[i]);
    EXPECT_EQ(input.actionReleased(DrivingAction::kGas), releasedAt[i]);
  }
  // A gear key tapped between two frames is one shift; so is a second button while the first
  // is still held.
  input.injectKey("X", true);
  input.injectKey("X", false);
  input.newFrame(kFrame);
  EXPECT_TRUE(input.actionPressed(DrivingAction::kGearUp));
  EXPECT_TRUE(input.actionReleased(DrivingAction::kGearUp));
  // Both edges are reported for the tap, but the value is that of the frame's end, when the key is
  // already up.
  EXPECT_EQ(input.action(DrivingAction::kGearUp), 0.0f);
  input.injectKey("X", true);
  input.newFrame(kFrame);
  input.injectButton("RightShoulder", true);
  input.newFrame(kFrame);
  // The action stood at 1 before the shoulder button went down, so this edge must come from the
  // button itself and not from a change in the action's value.
  EXPECT_TRUE(input.actionPressed(DrivingAction::kGearUp));
  input.newFrame(kFrame);
  EXPECT_FALSE(input.actionPressed(DrivingAction::kGearUp));
}

TEST(ActionMap, TiltKeysAreFreeOfDrivingActions) {
  Input input(drivingInputDesc());
  input.injectKey("Q", true);
  input.injectKey("E", true);
  input.newFrame(kFrame);
  for (const std::string& name : input.actions().names())
    EXPECT_EQ(input.action(name), 0.0f) << name;
}

TEST(Input, RunsAsTheEnginesFirstSubsystem) {
  Engine engine;
  Input input(drivingInputDesc());
  engine.setService<Input>(&input);
  engine.addSubsystem(input);
  input.injectKey("Space", true);
  engine.frame(1.0f / 60.0f);
  EXPECT_TRUE(engine.service<Input>()->actionPressed(DrivingAction::kHandbrake));
  // No key changes before the second frame: the press edge lasts one frame while the held value
  // stays.
  engine.frame(1.0f / 60.0f);
  EXPECT_FALSE(input.actionPressed(DrivingAction::kHandbrake));
  EXPECT_EQ(input.action(DrivingAction::kHandbrake), 1.0f);
  // The Input is declared after the engine and is destroyed first, so it is taken out while both
  // still exist.
  engine.removeSubsystem(input);
}

}  // namespace
}  // namespace cs
