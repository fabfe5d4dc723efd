/*
 * Checks that mouse, fingers and injected pointers all come out as one kind of event, in pixels.
 * Input queues the steps as they arrive; newFrame publishes them as that frame's pointerEvents,
 * updates which pointers are down and calls the listener. Id 0 is the mouse, and fingers get small
 * ids counted from 1 in place of SDL's own.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/sdl_events.h"

namespace cs {
namespace {

using Phase = PointerEvent::Phase;
constexpr float kFrame = 1.0f / 60.0f;

// Positions are compared with a tolerance because a finger's pixels come from multiplying
// fractions that floats cannot hold exactly, such as 0.3 * 1000.
void expectEvent(const PointerEvent& e, Phase phase, int id, Vec2 position) {
  EXPECT_EQ(e.phase, phase);
  EXPECT_EQ(e.id, id);
  EXPECT_NEAR(e.position.x, position.x, 1e-3);
  EXPECT_NEAR(e.position.y, position.y, 1e-3);
}

TEST(Pointers, TheMouseIsPointerZeroWhileItsButtonIsDown) {
  Input input;
  input.handleEvent(test::mouseMove(10, 10));  // hovering is no touch
  input.handleEvent(test::mouseButton(true, 100, 200));
  input.handleEvent(test::mouseMove(110, 205));
  input.handleEvent(test::mouseMove(120, 210));  // merged with the move before
  input.newFrame(kFrame);
  // Four events give two steps: the hover is dropped, and the two moves become one that keeps the
  // later position.
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  expectEvent(input.pointerEvents()[0], Phase::Down, 0, {100, 200});
  expectEvent(input.pointerEvents()[1], Phase::Move, 0, {120, 210});
  EXPECT_TRUE(input.pointerDown(0));
  // Its position of 0, 0 must not count either: the pointer goes up at 130, 215 with no move in
  // between.
  input.handleEvent(test::mouseButton(true, 0, 0, SDL_BUTTON_RIGHT));  // other buttons ignored
  input.handleEvent(test::mouseButton(false, 130, 215));
  input.newFrame(kFrame);
  ASSERT_EQ(input.pointerEvents().size(), 1u);
  expectEvent(input.pointerEvents()[0], Phase::Up, 0, {130, 215});
  EXPECT_FALSE(input.pointerDown(0));
  input.newFrame(kFrame);
  EXPECT_TRUE(input.pointerEvents().empty());
}

TEST(Pointers, FingersAreIndependentAndMappedToPixels) {
  Input input;
  input.setWindowSize(1000, 500);
  input.handleEvent(test::finger(SDL_FINGERDOWN, 41, 0.1f, 0.2f));
  input.handleEvent(test::finger(SDL_FINGERDOWN, 42, 0.9f, 0.8f));
  input.newFrame(kFrame);
  ASSERT_EQ(input.pointers().size(), 2u);
  // Fractions are scaled by the window's size: 0.1 * 1000 = 100 across and 0.2 * 500 = 100 down.
  EXPECT_EQ(input.pointerPosition(1).value(), Vec2(100, 100));
  EXPECT_EQ(input.pointerPosition(2).value(), Vec2(900, 400));
  // The first finger drags and lifts; the second stays exactly where it was.
  input.handleEvent(test::finger(SDL_FINGERMOTION, 41, 0.3f, 0.2f));
  // The move and the lift come in one frame but stay two steps, so the drag's last position is
  // reported before the end.
  input.handleEvent(test::finger(SDL_FINGERUP, 41, 0.3f, 0.2f));
  input.newFrame(kFrame);
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  expectEvent(input.pointerEvents()[0], Phase::Move, 1, {300, 100});
  expectEvent(input.pointerEvents()[1], Phase::Up, 1, {300, 100});
  EXPECT_FALSE(input.pointerDown(1));
  EXPECT_EQ(input.pointerPosition(2).value(), Vec2(900, 400));
  // A new finger takes the lowest free id.
  input.handleEvent(test::finger(SDL_FINGERDOWN, 43, 0.5f, 0.5f));
  input.newFrame(kFrame);
  expectEvent(input.pointerEvents().at(0), Phase::Down, 1, {500, 250});
  EXPECT_TRUE(input.pointerDown(2));
}

TEST(Pointers, SdlsSyntheticCopiesAreNotCountedTwice) {
  Input input;
  // SDL can send a touch as a mouse event too, and the mouse as a finger. These two ids mark such
  // copies, and counting them would turn one press into two pointers.
  input.handleEvent(test::mouseButton(true, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  input.handleEvent(test::finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
  input.newFrame(kFrame);
  EXPECT_TRUE(input.pointerEvents().empty());
  EXPECT_TRUE(input.pointers().empty());
}

TEST(Pointers, HighDpiAndResizeKeepPixelsRight) {
  Input input;
  // A window of 640 by 360 drawn with 1280 by 720 pixels doubles mouse positions: 320, 180 becomes
  // 640, 360.
  input.setWindowSize(640, 360, 1280, 720);
  input.handleEvent(test::mouseButton(true, 320, 180));
  input.newFrame(kFrame);
  EXPECT_EQ(input.pointerPosition(0).value(), Vec2(640, 360));
  // The event gives the window size alone, and the pixel scale of 2 is kept: 800 by 400 becomes
  // 1600 by 800 pixels, whose middle is 800, 400.
  input.handleEvent(test::windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 400));
  input.handleEvent(test::finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f));
  input.newFrame(kFrame);
  EXPECT_EQ(input.pointerPosition(1).value(), Vec2(800, 400));
}

TEST(Pointers, InjectedPointersBehaveLikeRealOnesAndFocusLossLiftsThem) {
  Input input;
  input.injectPointer(Phase::Up, 3, {0, 0});  // an up without a down is dropped
  input.injectPointer(Phase::Down, 3, {10, 20});
  input.injectPointer(Phase::Down, 4, {30, 40});
  input.newFrame(kFrame);
  EXPECT_EQ(input.pointerEvents().size(), 2u);
  input.handleEvent(test::windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
  input.newFrame(kFrame);
  // Cancelled, not released: nothing under them may count as clicked.
  ASSERT_EQ(input.pointerEvents().size(), 2u);
  // A cancel carries no position of its own, so each reports where its pointer last was.
  expectEvent(input.pointerEvents()[0], Phase::Cancel, 3, {10, 20});
  expectEvent(input.pointerEvents()[1], Phase::Cancel, 4, {30, 40});
  EXPECT_TRUE(input.pointers().empty());
}

TEST(Pointers, TheListenerHearsEachStepInOrderAtTheStartOfTheFrame) {
  Input input;
  std::vector<PointerEvent> heard;
  input.setPointerListener([&](const PointerEvent& e) { heard.push_back(e); });
  input.handleEvent(test::finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
  input.handleEvent(test::mouseButton(true, 3, 4));
  EXPECT_TRUE(heard.empty());  // not before the frame begins
  input.newFrame(kFrame);
  ASSERT_EQ(heard.size(), 2u);
  // Steps are heard in the order they arrived, not by id: the finger went down before the mouse.
  EXPECT_EQ(heard[0].id, 1);
  EXPECT_EQ(heard[1].id, 0);
  input.newFrame(kFrame);
  EXPECT_EQ(heard.size(), 2u);  // each step is heard once
}

}  // namespace
}  // namespace cs
