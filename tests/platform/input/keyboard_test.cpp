/*
 * Checks how key events become held, pressed and released answers. Events are collected as they
 * arrive and take effect at the next newFrame, so the answers do not change within a frame and an
 * edge lasts for one. Keys are fed in as SDL events or injected by name, and the last test covers
 * the name lookup itself.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/sdl_events.h"

namespace cs {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Keyboard, EdgesShowOnTheFirstFrameOnly) {
  struct Step {
    const char* what;
    int press;  ///< +1 press before the frame, -1 release, 0 nothing
    bool held, pressed, released;
  };
  const Step steps[] = {
      {"untouched", 0, false, false, false},
      {"pressed: the first frame", +1, true, true, false},
      {"held: later frames", 0, true, false, false},
      {"still held", 0, true, false, false},
      {"released", -1, false, false, true},
      {"after the release", 0, false, false, false},
  };
  Input input;
  // The steps share one Input and each runs one frame, so every row starts from the state the row
  // before left behind. Their order matters.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.press != 0) input.handleEvent(test::keyEvent(SDL_SCANCODE_SPACE, s.press > 0));
    input.newFrame(kFrame);
    EXPECT_EQ(input.keyHeld("Space"), s.held);
    EXPECT_EQ(input.keyPressed("Space"), s.pressed);
    EXPECT_EQ(input.keyReleased("Space"), s.released);
    EXPECT_EQ(input.keyHeld(SDL_SCANCODE_SPACE), s.held);
  }
}

TEST(Keyboard, ATapBetweenTwoFramesIsStillSeen) {
  Input input;
  input.injectKey("Return", true);
  // Both events fall before the same newFrame. Comparing just the key's state at the two frames
  // would show no change, so the edges have to be noted as events arrive.
  input.injectKey("Return", false);
  input.newFrame(kFrame);
  EXPECT_TRUE(input.keyPressed("Return"));
  EXPECT_TRUE(input.keyReleased("Return"));
  EXPECT_FALSE(input.keyHeld("Return"));
  input.newFrame(kFrame);
  EXPECT_FALSE(input.keyPressed("Return"));
}

TEST(Keyboard, StateHoldsStillWithinAFrame) {
  Input input;
  input.newFrame(kFrame);
  input.injectKey("W", true);  // arrives mid-frame (a script step): counts from the next frame
  EXPECT_FALSE(input.keyHeld("W"));
  input.newFrame(kFrame);
  EXPECT_TRUE(input.keyPressed("W"));
}

TEST(Keyboard, AutoRepeatAndDuplicateEventsCarryNoEdge) {
  Input input;
  input.handleEvent(test::keyEvent(SDL_SCANCODE_LEFT, true));
  input.newFrame(kFrame);
  // The frame above used up the real press. One duplicate is marked as a repeat and the next is
  // not, so the key's own state has to rule out a second edge as well.
  input.handleEvent(test::keyEvent(SDL_SCANCODE_LEFT, true, /*repeat=*/true));
  input.handleEvent(test::keyEvent(SDL_SCANCODE_LEFT, true));
  input.newFrame(kFrame);
  EXPECT_TRUE(input.keyHeld("Left"));
  EXPECT_FALSE(input.keyPressed("Left"));
}

TEST(Keyboard, LosingFocusReleasesHeldKeys) {
  Input input;
  input.injectKey("Up", true);
  input.newFrame(kFrame);
  input.handleEvent(test::windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  input.newFrame(kFrame);
  EXPECT_FALSE(input.keyHeld("Up"));
  // The real release would go to another window, so one is made up here, and code that waits for
  // the edge still sees it.
  EXPECT_TRUE(input.keyReleased("Up"));
}

TEST(KeyNames, ReadTheUsualNamesLoosely) {
  struct Row {
    const char* name;
    int scancode;
  };
  // Case and spaces do not matter, some keys have a second name, and plain Shift means the left
  // one. An unknown name gives -1.
  const Row rows[] = {
      {"Space", SDL_SCANCODE_SPACE},
      {"space", SDL_SCANCODE_SPACE},
      {"Left", SDL_SCANCODE_LEFT},
      {"W", SDL_SCANCODE_W},
      {"w", SDL_SCANCODE_W},
      {"Escape", SDL_SCANCODE_ESCAPE},
      {"Esc", SDL_SCANCODE_ESCAPE},
      {"Return", SDL_SCANCODE_RETURN},
      {"Enter", SDL_SCANCODE_RETURN},
      {"Left Shift", SDL_SCANCODE_LSHIFT},
      {"LeftShift", SDL_SCANCODE_LSHIFT},
      {"Shift", SDL_SCANCODE_LSHIFT},
      {"F5", SDL_SCANCODE_F5},
      {"7", SDL_SCANCODE_7},
      {"NoSuchKey", -1},
      {"", -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(KeyNames::scancode(row.name), row.scancode);
  }
  EXPECT_EQ(KeyNames::name(SDL_SCANCODE_SPACE), "Space");
  EXPECT_EQ(KeyNames::name(-4), "");
  Input input;
  // A name that matches no key is refused when injected and reads as not held when asked about.
  EXPECT_FALSE(input.injectKey("NoSuchKey", true));
  EXPECT_FALSE(input.keyHeld("NoSuchKey"));
}

}  // namespace
}  // namespace cs
