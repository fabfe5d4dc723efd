/*
 * Places five groups on a canvas once, then resizes the window and compares each group's rectangle
 * with worked-out pixel values. The fixture's constructor builds the groups, updateLayout turns
 * them into rectangles and rectOf reads one back by name. Further cases transform a parent to see
 * its child follow, and ask the canvas for its scale directly in another scale mode.
 */
#include <gtest/gtest.h>

#include "ui_test_fixture.h"

namespace cs {
namespace {

class UiAnchoring : public UiFixture {
 protected:
  // Offsets are design pixels with y up, but window rectangles have y down: TopLeft's {20, -20} is
  // 20 right and 20 down from the corner.
  UiAnchoring() {
    build.group(root(), "TopLeft", UiLayout::at(UiAnchor::TopLeft, {20, -20}, {200, 100}));
    build.group(root(), "BottomRight", UiLayout::at(UiAnchor::BottomRight, {-20, 20}, {100, 50}));
    build.group(root(), "Fill", UiLayout::fill(10, 10, 10, 10));
    build.group(root(), "Center", UiLayout::at(UiAnchor::Center, {0, 0}, {400, 200}));
    build.group(root(), "TopBand", UiLayout::band(UiAnchor::Top, 80));
  }
  // The name must be a widget directly under the canvas, since both lookup results are
  // dereferenced.
  UiRect rectOf(const char* name) {
    return engine.find(std::string("Canvas/") + name)->getComponent<Widget>()->windowRect();
  }
};

TEST_F(UiAnchoring, AnchoredWidgetsHoldTheirPlaceOnEveryWindowShape) {
  struct Row {
    Vec2 window;
    const char* widget;
    UiRect expected;  // window pixels
  };
  // The scale in these rows is the smaller of width / 1280 and height / 720. For 1024x768 that is
  // min(0.8, 1.07) = 0.8, so BottomRight's right edge is 1024 - 20 * 0.8 = 1008.
  const Row rows[] = {
      // 16:9 at design size: design pixels are window pixels.
      {{1280, 720}, "TopLeft", {{20, 20}, {220, 120}}},
      {{1280, 720}, "BottomRight", {{1160, 650}, {1260, 700}}},
      {{1280, 720}, "Fill", {{10, 10}, {1270, 710}}},
      {{1280, 720}, "Center", {{440, 260}, {840, 460}}},
      {{1280, 720}, "TopBand", {{0, 0}, {1280, 80}}},
      // 16:9 full HD: everything 1.5 times larger, insets included.
      {{1920, 1080}, "TopLeft", {{30, 30}, {330, 180}}},
      {{1920, 1080}, "BottomRight", {{1740, 975}, {1890, 1050}}},
      {{1920, 1080}, "Fill", {{15, 15}, {1905, 1065}}},
      {{1920, 1080}, "Center", {{660, 390}, {1260, 690}}},
      // 4:3: scaled by width (0.8); the canvas grows taller, corners stay in their corners.
      {{1024, 768}, "TopLeft", {{16, 16}, {176, 96}}},
      {{1024, 768}, "BottomRight", {{928, 712}, {1008, 752}}},
      {{1024, 768}, "Fill", {{8, 8}, {1016, 760}}},
      {{1024, 768}, "Center", {{352, 304}, {672, 464}}},
      // 21:9: scaled by height (1.5); the canvas grows wider.
      {{2560, 1080}, "TopLeft", {{30, 30}, {330, 180}}},
      {{2560, 1080}, "BottomRight", {{2380, 975}, {2530, 1050}}},
      {{2560, 1080}, "Center", {{980, 390}, {1580, 690}}},
      {{2560, 1080}, "TopBand", {{0, 0}, {2560, 120}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.widget) + " at " + std::to_string(int(r.window.x)) + "x" +
                 std::to_string(int(r.window.y)));
    ui.setWindowSize(static_cast<int>(r.window.x), static_cast<int>(r.window.y));
    ui.updateLayout();
    expectRectNear(rectOf(r.widget), r.expected);
  }
}

TEST_F(UiAnchoring, ChildrenFollowTheirParentsScaleAndTurnAboutItsPivot) {
  Widget& parent = *engine.find("Canvas/Center")->getComponent<Widget>();
  Widget& child = build.group(parent.gameObject(), "Corner",
                              UiLayout::at(UiAnchor::TopRight, {-10, -10}, {50, 50}));
  ui.updateLayout();
  expectRectNear(child.windowRect(), {{780, 270}, {830, 320}});

  parent.transform().setLocalScale({2, 2, 1});
  ui.updateLayout();
  // The parent grows about its centre (640, 360), and the child's inset doubles with it: its right
  // edge is 1040 - 2 * 10 = 1020.
  expectRectNear(parent.windowRect(), {{240, 160}, {1040, 560}});
  expectRectNear(child.windowRect(), {{920, 180}, {1020, 280}});

  // A quarter turn counter-clockwise takes the top-right corner to the top-left.
  parent.transform().setLocalScale({1, 1, 1});
  parent.transform().setLocalEulerAngles({0, 0, 90});
  ui.updateLayout();
  // Relative to the centre with y up, the child covers x 140..190 and y 40..90. The turn maps (x,
  // y) to (-y, x), giving x -90..-40 and y 140..190, which is window 550..600 by 170..220.
  expectRectNear(child.windowRect(), {{550, 170}, {600, 220}}, 0.05f);
}

TEST_F(UiAnchoring, MatchModeFollowsTheChosenSide) {
  canvas->setScaleMode(UiScaleMode::MatchWidthOrHeight);
  struct Row {
    float match;
    float expectedScale;  // at 1024x768
  };
  // The middle row multiplies both ratios and takes the root: sqrt(0.8 * 1.0667) is about 0.924,
  // not the plain average 0.933.
  const Row rows[] = {
      {0.0f, 0.8f},                               // follows the width
      {1.0f, 768.0f / 720.0f},                    // follows the height
      {0.5f, std::sqrt(0.8f * 768.0f / 720.0f)},  // the geometric middle
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.match);
    canvas->setMatch(r.match);
    EXPECT_NEAR(canvas->scaleFor({1024, 768}), r.expectedScale, 1e-5f);
  }
}

}  // namespace
}  // namespace cs
