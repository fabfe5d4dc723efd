/*
 * Drives the UI with simulated fingers and focus moves and checks which widget's handlers run, and
 * in what order. EventScene sets up overlapping buttons whose handlers append to one shared log,
 * so a whole sequence of press, release and click can be compared at once. A pointer id ties
 * together pointerDown, pointerMove and pointerUp: the widget hit by the press also receives the
 * release, even when the finger lifts elsewhere, but the click only if it lifts over that widget.
 * Other tests cover drags, several fingers, world coordinates, handlers that remove widgets, and
 * keyboard focus.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui_test_fixture.h"

namespace cs {
namespace {

// Two stacked buttons at the centre ("Top" over "Bottom"), and "Far" to the right with a
// see-through caption and a solid icon on it. Every press, release and click is logged.
struct EventScene : UiWorld {
  // Order matters: Bottom is created before Group, so Top, inside Group, draws later and covers
  // its middle. Bottom spans ±100 around the centre and Top ±50, which leaves a ring where Bottom
  // takes the tap. Group fills the root, yet taps outside Top are expected to pass through it.
  EventScene() {
    bottom =
        &build.button(root(), "Bottom", UiLayout::at(UiAnchor::Center, {0, 0}, {200, 200}), "");
    group = &build.group(root(), "Group", UiLayout::fill());
    top = &build.button(group->gameObject(), "Top",
                        UiLayout::at(UiAnchor::Center, {0, 0}, {100, 100}), "");
    far = &build.button(root(), "Far", UiLayout::at(UiAnchor::Center, {400, 0}, {100, 100}), "Far");
    build.sprite(far->gameObject(), "Icon", UiLayout::at(UiAnchor::Left, {5, 0}, {20, 20}), nullptr,
                 Color::white());
    for (Widget* w :
         {static_cast<Widget*>(bottom), static_cast<Widget*>(top), static_cast<Widget*>(far)})
      record(*w);
  }
  // Each handler copies the name but keeps a pointer to this scene, so the scene must stay where
  // it is for as long as its widgets can receive events. A test that assigns its own handler
  // replaces the one set here, and that event is then no longer logged.
  void record(Widget& w) {
    const std::string n = w.gameObject().name();
    w.onPress = [this, n](const UiPointerEvent&) { log.push_back(n + ".press"); };
    w.onRelease = [this, n](const UiPointerEvent&) { log.push_back(n + ".release"); };
    w.onClick = [this, n](const UiPointerEvent&) { log.push_back(n + ".click"); };
  }

  Button* bottom = nullptr;
  Widget* group = nullptr;
  Button* top = nullptr;
  Button* far = nullptr;
  std::vector<std::string> log;
};

// Gives TEST_F bodies direct access to the scene; the table test below builds its own EventScene
// for each row instead.
class UiEvents : public ::testing::Test, public EventScene {};

TEST(UiEventRouting, PressReleaseAndClickReachTheTopMostShownTarget) {
  // Callable without an object, so the points can be worked out before the first scene exists.
  const auto window = UiWorld::window;
  const Vec2 centre = window({0, 0});
  // 80 is past Top's edge at 50 but within Bottom's at 100.
  const Vec2 onBottomOnly = window({80, 80});
  const Vec2 farCaption = window({400, -30});
  // Far's left edge is at 400 - 50 = 350. The icon starts 5 further in and is 20 wide, so its
  // middle is at 350 + 15 = 365.
  const Vec2 farIcon = window({400 - 50 + 15, 0});
  const Vec2 empty = window({-400, 200});
  struct Row {
    const char* what;
    std::function<void(EventScene&)> setup;
    Vec2 down, up;
    std::vector<std::string> expected;
  };
  // An empty expected list also rules out the other widgets: a disabled Top must not let the tap
  // fall through to Bottom, and a press on nothing followed by a lift over Top must not count as a
  // release there.
  const Row rows[] = {
      {"children draw over parents and siblings drawn later win",
       [](EventScene&) {},
       centre,
       centre,
       {"Top.press", "Top.release", "Top.click"}},
      {"outside the top button the one below takes it",
       [](EventScene&) {},
       onBottomOnly,
       onBottomOnly,
       {"Bottom.press", "Bottom.release", "Bottom.click"}},
      {"a hidden widget takes nothing",
       [](EventScene& f) { f.top->gameObject().setActive(false); },
       centre,
       centre,
       {"Bottom.press", "Bottom.release", "Bottom.click"}},
      {"a fully transparent widget takes nothing",
       [](EventScene& f) { f.top->setAlpha(0.0f); },
       centre,
       centre,
       {"Bottom.press", "Bottom.release", "Bottom.click"}},
      {"a transparent parent hides its children from the pointer",
       [](EventScene& f) { f.group->setAlpha(0.0f); },
       centre,
       centre,
       {"Bottom.press", "Bottom.release", "Bottom.click"}},
      {"a faint widget is still hit",
       [](EventScene& f) { f.top->setAlpha(0.05f); },
       centre,
       centre,
       {"Top.press", "Top.release", "Top.click"}},
      {"a disabled button swallows the tap and ignores it",
       [](EventScene& f) { f.top->setInteractable(false); },
       centre,
       centre,
       {}},
      {"a widget that is no raycast target lets the tap through",
       [](EventScene& f) { f.top->setRaycastTarget(false); },
       centre,
       centre,
       {"Bottom.press", "Bottom.release", "Bottom.click"}},
      {"a see-through caption leaves the tap to its button",
       [](EventScene&) {},
       farCaption,
       farCaption,
       {"Far.press", "Far.release", "Far.click"}},
      {"a solid icon passes the tap up to its button",
       [](EventScene&) {},
       farIcon,
       farIcon,
       {"Far.press", "Far.release", "Far.click"}},
      {"released elsewhere: no click, and nothing for the other",
       [](EventScene&) {},
       centre,
       farCaption,
       {"Top.press", "Top.release"}},
      {"a press on nothing does nothing", [](EventScene&) {}, empty, centre, {}},
      {"a disabled component hides its widget",
       [](EventScene& f) { f.top->setEnabled(false); },
       centre,
       centre,
       {"Bottom.press", "Bottom.release", "Bottom.click"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A fresh scene for each row, so one row's setup and log cannot leak into the next.
    EventScene f;
    r.setup(f);
    f.ui.pointerDown(0, r.down);
    f.ui.pointerUp(0, r.up);
    EXPECT_EQ(f.log, r.expected);
  }
}

TEST_F(UiEvents, DisabledButtonIgnoresClicksUntilEnabledAgain) {
  far->setInteractable(false);
  const Vec2 p = window({400, 0});
  tap(p);
  EXPECT_TRUE(log.empty());
  far->setInteractable(true);
  tap(p);
  EXPECT_EQ(log, (std::vector<std::string>{"Far.press", "Far.release", "Far.click"}));
}

TEST_F(UiEvents, DragDeliversDeltasToTheWidgetThatDragsItself) {
  Widget& pad =
      build.add<Widget>(root(), "Pad", UiLayout::at(UiAnchor::Center, {0, -250}, {200, 100}));
  pad.setRaycastTarget(true);
  record(pad);
  Vec2 total(0.0f);
  int drags = 0;
  pad.onDrag = [&](const UiPointerEvent& e) {
    total += e.delta;
    ++drags;
  };
  const Vec2 start = window({0, -250});
  ui.pointerDown(0, start);
  ui.pointerMove(0, start + Vec2(3, 0));  // small moves count at once: the pad drags itself
  ui.pointerMove(0, start + Vec2(30, -4));
  ui.pointerUp(0, start + Vec2(30, -4));
  // The lift happens where the last move ended, so it adds no third drag. The deltas (3, 0) and
  // (27, -4) add up to the whole path.
  EXPECT_EQ(drags, 2);
  EXPECT_NEAR(total.x, 30.0f, 1e-4f);
  EXPECT_NEAR(total.y, -4.0f, 1e-4f);
  // The drag does not cancel the click, since the finger lifts about 30 from the centre of a pad
  // that reaches 100 to each side.
  EXPECT_EQ(log, (std::vector<std::string>{"Pad.press", "Pad.release", "Pad.click"}));
}

TEST_F(UiEvents, EachPointerIsIndependent) {
  const Vec2 gas = window({0, 0});
  const Vec2 other = window({400, 0});
  ui.pointerDown(0, gas);  // one finger holds the top button
  ui.pointerDown(1, other);
  // A slip of 2 pixels must not cost the tap its click.
  ui.pointerMove(1, other + Vec2(2, 0));
  ui.pointerUp(1, other);  // the other taps
  EXPECT_TRUE(top->isPressed()) << "the first finger still holds its button";
  EXPECT_EQ(log, (std::vector<std::string>{"Top.press", "Far.press", "Far.release", "Far.click"}));
  ui.pointerUp(0, gas);
  EXPECT_FALSE(top->isPressed());
  // The first finger's click comes only with its own lift, after the other finger's whole tap.
  EXPECT_EQ(log.back(), "Top.click");
  EXPECT_EQ(ui.lastPointerPosition(1), other);
}

TEST_F(UiEvents, WorldUnitsSpanTheWindowHeightTwice) {
  struct Row {
    Vec2 window;
    Vec2 pixel;
    Vec2 world;
  };
  // World y runs from 1 at the top to -1 at the bottom, and x uses the same scale: in a 1280 by
  // 720 window the right edge is (1280 - 640) / 360 = 16/9.
  const Row rows[] = {
      {{1280, 720}, {640, 360}, {0, 0}},               // the centre is the origin
      {{1280, 720}, {640, 0}, {0, 1}},                 // the top edge is +1
      {{1280, 720}, {1280, 720}, {16.0f / 9.0f, -1}},  // x reaches the aspect ratio
      {{1024, 768}, {0, 384}, {-4.0f / 3.0f, 0}},
  };
  for (const Row& r : rows) {
    ui.setWindowSize(static_cast<int>(r.window.x), static_cast<int>(r.window.y));
    const Vec2 w = ui.windowToWorld(r.pixel);
    EXPECT_NEAR(w.x, r.world.x, 1e-5f);
    EXPECT_NEAR(w.y, r.world.y, 1e-5f);
    const Vec2 back = ui.worldToWindow(w);
    EXPECT_NEAR(back.x, r.pixel.x, 1e-3f);
    EXPECT_NEAR(back.y, r.pixel.y, 1e-3f);
  }
  // The window keeps the last row's 1024 by 768, hence the half sizes 512 and 384 and an expected
  // x of 448 / 384, about 1.17.
  ui.pointerDown(3, {960, 540});
  EXPECT_NEAR(ui.lastPointerWorldPosition(3).x, (960.0f - 512.0f) / 384.0f, 1e-5f);
}

TEST_F(UiEvents, TwoFingersOnOneButtonReleaseItOnlyWhenBothLift) {
  const Vec2 p = window({0, 0});
  ui.pointerDown(0, p);
  ui.pointerDown(1, p + Vec2(5, 5));
  // The second finger is still down, so the button must stay pressed.
  ui.pointerUp(0, p);
  EXPECT_TRUE(top->isPressed());
  ui.pointerUp(1, p);
  EXPECT_FALSE(top->isPressed());
}

TEST_F(UiEvents, HandlerThatHidesItsOwnPanelDoesNotBreakTheRelease) {
  // These two replace the logging handlers for click and press, so Top.release is the only entry
  // the first tap can leave. The press destroys the button below and the click hides the one being
  // tapped, both while the tap is still being handled.
  top->onClick = [&](const UiPointerEvent&) { group->gameObject().setActive(false); };
  top->onPress = [&](const UiPointerEvent&) { engine.destroy(bottom->gameObject()); };
  tap(window({0, 0}));
  engine.frame(1.0f / 60.0f);
  tap(window({0, 0}));  // the top button is hidden and the one below destroyed: nothing is hit
  EXPECT_EQ(log, (std::vector<std::string>{"Top.release"}));
}

TEST_F(UiEvents, KeyboardFocusMovesToTheNearestButtonInTheDirection) {
  // Top and Bottom share the centre: Top covers Bottom's middle, so Bottom is not reachable.
  ui.moveFocus(UiDirection::Right);
  EXPECT_EQ(ui.focused(), top) << "with nothing focused, the top-left reachable control";
  ui.moveFocus(UiDirection::Right);
  EXPECT_EQ(ui.focused(), far);
  ui.moveFocus(UiDirection::Right);
  EXPECT_EQ(ui.focused(), far) << "nothing further right";
  EXPECT_TRUE(ui.submit());
  // Submitting runs only the click handler, without a press or release.
  EXPECT_EQ(log, (std::vector<std::string>{"Far.click"}));
  // Disabled while it holds the focus, so the move to the left has to start from a control that
  // can no longer be focused.
  far->setInteractable(false);
  ui.moveFocus(UiDirection::Left);
  EXPECT_EQ(ui.focused(), top) << "a disabled control loses focus and is skipped";
}

}  // namespace
}  // namespace cs
