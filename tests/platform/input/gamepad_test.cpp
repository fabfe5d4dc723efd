/*
 * Checks gamepad input from the raw reading to the answer a game gets. The dead-zone and name
 * functions are tested alone, then whole pads are fed through SDL events or inject calls. Input
 * collects these, and newFrame turns them into the state that the queries read, so each check
 * follows a newFrame. A query without a pad id looks across the pads.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/sdl_events.h"

namespace cs {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(DeadZone, StickMappingTable) {
  struct Row {
    const char* what;
    Vec2 raw;
    float deadZone;
    Vec2 expected;
  };
  // The length is rescaled, not each axis: (length - zone) / (1 - zone), capped at 1, along the
  // same direction. For {0.6, 0.6} the length is 0.8485, which gives 0.6485 / 0.8 = 0.8107, or
  // 0.5732 on each axis.
  const Row rows[] = {
      {"resting drift is ignored", {0.1f, -0.05f}, 0.2f, {0, 0}},
      {"right on the edge still reads 0", {0.2f, 0.0f}, 0.2f, {0, 0}},
      {"just past the edge starts from 0", {0.3f, 0.0f}, 0.2f, {0.125f, 0}},
      {"halfway out of the zone", {0.6f, 0.0f}, 0.2f, {0.5f, 0}},
      {"full deflection reaches 1", {1.0f, 0.0f}, 0.2f, {1.0f, 0}},
      {"left is symmetric", {-0.6f, 0.0f}, 0.2f, {-0.5f, 0}},
      // Radial: a diagonal beyond the zone keeps its direction, and its length stays within 1.
      {"diagonal keeps its direction", {0.6f, 0.6f}, 0.2f, {0.57322f, 0.57322f}},
      {"corner is capped at length 1", {1.0f, 1.0f}, 0.2f, {0.70711f, 0.70711f}},
      // Each axis alone inside the zone but together outside it: a radial zone lets it through.
      {"small on both axes", {0.15f, 0.15f}, 0.2f, {0.01072f, 0.01072f}},
      {"no dead zone passes through", {0.05f, 0.0f}, 0.0f, {0.05f, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Vec2 v = GamepadLayout::applyStickDeadZone(row.raw, row.deadZone);
    EXPECT_NEAR(v.x, row.expected.x, 1e-4);
    EXPECT_NEAR(v.y, row.expected.y, 1e-4);
    EXPECT_LE(glm::length(v), 1.0f + 1e-6f);
  }
}

TEST(DeadZone, TriggersAndRawReadings) {
  EXPECT_FLOAT_EQ(GamepadLayout::applyTriggerDeadZone(0.04f, 0.05f), 0.0f);
  // Rescaled like a stick, so the output starts from 0 at the edge: (0.525 - 0.05) / 0.95 = 0.5.
  EXPECT_FLOAT_EQ(GamepadLayout::applyTriggerDeadZone(0.525f, 0.05f), 0.5f);
  EXPECT_FLOAT_EQ(GamepadLayout::applyTriggerDeadZone(1.0f, 0.05f), 1.0f);
  EXPECT_FLOAT_EQ(GamepadLayout::normalizeStick(32767), 1.0f);
  // The 16-bit range has one more step below zero than above, yet both ends must read exactly 1 in
  // size.
  EXPECT_FLOAT_EQ(GamepadLayout::normalizeStick(-32768), -1.0f);
  EXPECT_FLOAT_EQ(GamepadLayout::normalizeStick(0), 0.0f);
  EXPECT_FLOAT_EQ(GamepadLayout::normalizeTrigger(32767), 1.0f);
  EXPECT_FLOAT_EQ(GamepadLayout::normalizeTrigger(-5), 0.0f);
}

TEST(Gamepad, ButtonAndAxisNames) {
  EXPECT_EQ(GamepadLayout::button("A"), GamepadButton::A);
  EXPECT_EQ(GamepadLayout::button("leftshoulder"), GamepadButton::LeftShoulder);
  EXPECT_EQ(GamepadLayout::button("DPadUp"), GamepadButton::DPadUp);
  EXPECT_FALSE(GamepadLayout::button("Select").has_value());
  EXPECT_EQ(GamepadLayout::axis("RightTrigger"), GamepadAxis::RightTrigger);
  EXPECT_EQ(GamepadLayout::name(GamepadButton::Start), "Start");
  // Relies on the button values running from 0 without gaps, and catches a button added without a
  // name that reads back.
  for (int i = 0; i < kGamepadButtonCount; ++i) {
    const auto b = static_cast<GamepadButton>(i);
    EXPECT_EQ(GamepadLayout::button(GamepadLayout::name(b)), b);
  }
}

TEST(Gamepad, SdlControllerEventsReadAsNormalisedAxesAndButtons) {
  Input input;
  // Both axes are at full deflection, so the stick's length is 1.414 and the cap brings each axis
  // to 0.70711 in size. No added event comes first: an axis event from an unknown pad is enough.
  input.handleEvent(test::controllerAxis(5, SDL_CONTROLLER_AXIS_LEFTX, -32768));
  input.handleEvent(test::controllerAxis(5, SDL_CONTROLLER_AXIS_LEFTY, 32767));  // SDL: down
  input.handleEvent(test::controllerAxis(5, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767));
  input.handleEvent(test::controllerButton(5, SDL_CONTROLLER_BUTTON_START, true));
  input.newFrame(kFrame);
  EXPECT_NEAR(input.gamepadAxis(GamepadAxis::LeftX, 5), -0.70711f, 1e-4);  // radial cap
  EXPECT_NEAR(input.gamepadAxis(GamepadAxis::LeftY, 5), -0.70711f, 1e-4);  // +Y is up for us
  EXPECT_FLOAT_EQ(input.gamepadAxis(GamepadAxis::RightTrigger), 1.0f);
  EXPECT_TRUE(input.gamepadButtonPressed(GamepadButton::Start, 5));
  input.newFrame(kFrame);
  // No new event arrived, so the button stays held while its press edge is gone.
  EXPECT_TRUE(input.gamepadButtonHeld(GamepadButton::Start));
  EXPECT_FALSE(input.gamepadButtonPressed(GamepadButton::Start));
}

TEST(Gamepad, UnpluggingReleasesWhatWasHeldThenThePadIsGone) {
  Input input;
  input.injectGamepadAdded(2);
  input.injectButton("A", true, 2);
  input.injectAxis("RightTrigger", 0.8f, 2);
  input.newFrame(kFrame);
  ASSERT_EQ(input.gamepadCount(), 1);
  EXPECT_TRUE(input.gamepadButtonHeld(GamepadButton::A, 2));
  input.injectGamepadRemoved(2);
  input.newFrame(kFrame);
  EXPECT_EQ(input.gamepadCount(), 0);
  EXPECT_FALSE(input.gamepadButtonHeld(GamepadButton::A));
  // The pad has already left the count, but its release must still show for one frame, or code
  // waiting for the button to come up would miss it.
  EXPECT_TRUE(input.gamepadButtonReleased(GamepadButton::A));
  EXPECT_FLOAT_EQ(input.gamepadAxis(GamepadAxis::RightTrigger), 0.0f);
  input.newFrame(kFrame);
  EXPECT_FALSE(input.gamepadButtonReleased(GamepadButton::A));
  EXPECT_TRUE(input.gamepads().empty());
  // Plugged in again: a fresh pad with nothing held.
  input.injectGamepadAdded(2);
  input.newFrame(kFrame);
  EXPECT_EQ(input.gamepadCount(), 1);
  EXPECT_FALSE(input.gamepadButtonHeld(GamepadButton::A, 2));
}

// Another window taking the focus (a second game started beside a scripted run) lets go of
// the keys, whose releases would be lost, but not of a script's pad, which only its script
// lets go.
TEST(Gamepad, LosingFocusKeepsAnInjectedPadsInputs) {
  Input input;
  input.injectGamepadAdded(7);
  input.injectAxis("RightTrigger", 1.0f, 7);
  input.injectButton("A", true, 7);
  // The key is the contrast: it is let go by the same focus loss that leaves the pad alone, which
  // shows that the event was acted on.
  input.injectKey("Up", true);
  input.newFrame(kFrame);
  input.handleEvent(test::windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  input.newFrame(kFrame);
  EXPECT_FALSE(input.keyHeld("Up"));
  EXPECT_FLOAT_EQ(input.gamepadAxis(GamepadAxis::RightTrigger, 7), 1.0f);
  EXPECT_TRUE(input.gamepadButtonHeld(GamepadButton::A, 7));
  EXPECT_FALSE(input.gamepadButtonReleased(GamepadButton::A, 7));
}

TEST(Gamepad, AnyPadReadsTheStrongestDeflection) {
  Input input;
  input.injectAxis(GamepadAxis::LeftX, 0.5f, 0);
  input.injectAxis(GamepadAxis::LeftX, -0.9f, 1);
  input.newFrame(kFrame);
  // Strongest means largest in size, with the sign kept. Past a zone of 0.2, -0.9 becomes -0.7 /
  // 0.8 = -0.875 and 0.5 becomes 0.3 / 0.8 = 0.375, so the negative one wins.
  EXPECT_NEAR(input.gamepadAxis(GamepadAxis::LeftX), -0.875f, 1e-5);
  EXPECT_NEAR(input.gamepadAxis(GamepadAxis::LeftX, 0), 0.375f, 1e-5);
  input.setStickDeadZone(0.0f);
  // Nothing is injected again: the raw 0.5 was kept, and the new dead zone is applied to it.
  input.newFrame(kFrame);
  EXPECT_NEAR(input.gamepadAxis(GamepadAxis::LeftX, 0), 0.5f, 1e-5);
}

TEST(Gamepad, OpeningSupportWithoutADeviceNeverFails) {
  // Headless machines have no controllers; opening may succeed (no pads) or be refused, but it
  // must neither crash nor invent a pad.
  Input input;
  input.openGamepads();
  input.newFrame(kFrame);
  // With no pad the loop has nothing to check; where real pads are plugged in, their ids must not
  // be negative.
  for (int id : input.gamepads()) EXPECT_GE(id, 0);
}

}  // namespace
}  // namespace cs
