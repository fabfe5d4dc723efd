// The cached UI picture must always look like the UI drawn afresh: these tests play the same
// run of changing lists with and without the cache and compare every pixel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/ui_rect_list.h"
#include "platform/ui/ui_draw_list.h"
#include "render_fixture.h"

namespace cs::test {
namespace {

/// A menu-like scene whose parts change from step to step.
struct Menu {
  Vec2 buttonAt{300, 200};
  Color buttonColor{1.0f, 0.45f, 0.1f, 1.0f};
  int counter = 3;  ///< number of little "digit" quads
  bool popup = false;
  bool backdrop = true;  ///< a full-window backdrop (a menu) or none (a driving HUD)
  Vec4 panel{40, 40, 500, 400};
  float panelAlpha = 0.8f;
  Vec4 clip{600, 100, 200, 200};
  Image picture{4, 4, 0x3366ccffu};

  void build(UiDrawList& list, int width, int height) {
    list.clear();
    list.windowWidth = width;
    list.windowHeight = height;
    addUiRect(list, {0, 0, float(width), float(height)}, {0.1f, 0.12f, 0.16f, 0.6f});  // backdrop
    addUiRect(list, {40, 40, 500, 400}, {0.2f, 0.25f, 0.3f, panelAlpha});              // panel
    addUiRect(list, {buttonAt.x, buttonAt.y, 160, 50}, buttonColor);
    for (int i = 0; i < counter; ++i)
      addUiRect(list, {60.0f + 24.0f * float(i), 60, 18, 28}, {1, 1, 1, 0.9f});
    addUiRect(list, {640, 120, 300, 120}, Color::white(), &picture, clip);
    if (popup) addUiRect(list, {200, 150, 250, 150}, {0.9f, 0.9f, 0.2f, 0.7f});
  }
};

/// Each step changes the menu the way a live menu does.
const std::vector<std::pair<std::string, std::function<void(Menu&)>>>& steps() {
  static const std::vector<std::pair<std::string, std::function<void(Menu&)>>> list = {
      {"first frame", [](Menu&) {}},
      {"nothing changed", [](Menu&) {}},
      {"a button slides", [](Menu& m) { m.buttonAt.x += 37.0f; }},
      {"its colour tweens",
       [](Menu& m) {
         m.buttonColor = {0.2f, 0.8f, 0.3f, 0.5f};
       }},
      {"a counter gains digits", [](Menu& m) { m.counter = 6; }},
      {"and loses them", [](Menu& m) { m.counter = 1; }},
      {"a pop-up opens over everything", [](Menu& m) { m.popup = true; }},
      {"and closes", [](Menu& m) { m.popup = false; }},
      {"a panel fades", [](Menu& m) { m.panelAlpha = 0.3f; }},
      {"a scroll clip moves",
       [](Menu& m) {
         m.clip = {700, 130, 150, 80};
       }},
      {"a picture is repainted",
       [](Menu& m) {
         for (int y = 0; y < 4; ++y)
           for (int x = 0; x < 4; ++x) m.picture.set(x, y, 200, 40, 40, 255);
         ++m.picture.version;
       }},
      {"two far-apart changes", [](Menu& m) {
         m.buttonAt = {60, 380};
         m.clip = {900, 600, 100, 100};
       }}};
  return list;
}

class UiCache : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    renderer->setUiDrawList(&list);
  }

  void setCaching(bool on) {
    GraphicsSettings g = renderer->graphics();
    g.cacheUi = on;
    renderer->setGraphics(g);
  }

  /// Plays every step, returning the window's picture after each.
  std::vector<Image> play() {
    Menu menu = start;
    std::vector<Image> pictures;
    for (const auto& step : steps()) {
      step.second(menu);
      menu.build(list, window->width(), window->height());
      runFrames(1);
      pictures.push_back(renderer->capture());
    }
    return pictures;
  }

  /// Largest difference of one channel, 0..255.
  static int largestDifference(const Image& a, const Image& b) {
    if (a.pixels.size() != b.pixels.size()) return 255;
    int worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
      worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return worst;
  }

  void expectCacheMatchesFreshDrawing() {
    setCaching(false);
    const std::vector<Image> fresh = play();
    setCaching(true);
    const std::vector<Image> cached = play();
    ASSERT_EQ(fresh.size(), cached.size());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
      SCOPED_TRACE(steps()[i].first);
      // Blending into the cache rounds once more than blending into the window.
      EXPECT_LE(largestDifference(fresh[i], cached[i]), 3);
    }
  }

  UiDrawList list;
  Menu start;  ///< the menu before the first step
};

TEST_F(UiCache, MatchesFreshDrawingOverNothing) {
  expectCacheMatchesFreshDrawing();
}

TEST_F(UiCache, MatchesFreshDrawingOverA3dView) {
  GameObject& eye = engine->createObject("Eye");
  auto& camera = eye.addComponent<Camera>();
  camera.clearColor = {0.55f, 0.35f, 0.7f, 1.0f};
  expectCacheMatchesFreshDrawing();
}

// A small HUD over the view is laid over it on its own tiles rather than in the stretching pass.
TEST_F(UiCache, MatchesFreshDrawingOfASmallHudOverA3dView) {
  GameObject& eye = engine->createObject("Eye");
  auto& camera = eye.addComponent<Camera>();
  camera.clearColor = {0.55f, 0.35f, 0.7f, 1.0f};
  start.backdrop = false;
  start.panel = {40, 40, 200, 150};
  expectCacheMatchesFreshDrawing();
}

TEST_F(UiCache, AStillMenuIsNotDrawnAgain) {
  Menu menu;
  menu.build(list, window->width(), window->height());
  runFrames(1);
  EXPECT_EQ(renderer->stats().uiPixelsRedrawn, long(window->width()) * window->height())
      << "the first frame draws it all";
  runFrames(1);
  EXPECT_EQ(renderer->stats().uiPixelsRedrawn, 0);
  menu.counter = 4;  // one more digit of 18 × 28 pixels
  menu.build(list, window->width(), window->height());
  runFrames(1);
  EXPECT_GT(renderer->stats().uiPixelsRedrawn, 0);
  EXPECT_LT(renderer->stats().uiPixelsRedrawn, 40 * 40);
}

}  // namespace
}  // namespace cs::test
