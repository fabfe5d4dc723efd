/*
 * Loads the UI gallery scene without a window and checks what it draws and how it answers to
 * touches. The fixture registers the UI system, loads the scene and runs frames; the tests then
 * find widgets by path, read colours and glyphs from the draw list, or send pointer events and
 * read the labels. Drags and snapping need frames between events, while a tap is just a down and
 * an up at one place.
 */
#include <gtest/gtest.h>

#include "demo/ui_gallery_scene.h"
#include "platform/ui/draw_list_probe.h"
#include "platform/ui/ui_test_fixture.h"

namespace cs {
namespace {

// The gallery as the game shows it: its scene loaded, a second of frames run headless.
class UiGalleryScene : public ::testing::Test {
 protected:
  // The UI is registered as service and subsystem before the scene loads, and 30 frames then run
  // so that a draw list exists when a test starts.
  UiGalleryScene() : ui(engine) {
    engine.setService(&ui);
    engine.addSubsystem(ui);
    registerUiGalleryScene(engine.scenes());
    engine.scenes().loadNow(kUiGallerySceneName);
    run(0.5f);
  }
  // ui is declared after engine and is destroyed first, so it leaves the engine here.
  ~UiGalleryScene() override { engine.removeSubsystem(ui); }
  void run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.frame(1.0f / 60.0f);
  }
  template <class W>
  W& widget(const char* path) {
    GameObject* o = engine.find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->getComponent<W>();
  }
  void tap(Vec2 p) {
    ui.pointerDown(0, p);
    ui.pointerUp(0, p);
  }

  Engine engine;
  UiSystem ui;
};

// Picks untextured batches, so a probe reads a panel's or button's fill and not a glyph over it.
auto plain = [](const UiBatch& b) { return b.texture == nullptr; };

TEST_F(UiGalleryScene, PanelsAndButtonsPaintTheThemeColoursWhereTheyStand) {
  const UiTheme& t = ui.theme();
  struct Row {
    const char* path;
    Color bottom;  // the colour at the widget's bottom edge; the top is lighter by the sheen
    float sheen;
  };
  const Row rows[] = {
      {"Canvas/TypePanel", t.panel, t.sheen},
      {"Canvas/ChooserPanel", t.panel, t.sheen},
      {"Canvas/ButtonsPanel/DriveButton", t.accent, 0.08f},
      {"Canvas/ButtonsPanel/GarageButton", t.buttonQuiet, 0.08f},
      {"Canvas/ButtonsPanel/LockedButton", t.buttonDisabled, 0.08f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.path);
    const UiRect box = widget<Widget>(r.path).windowRect();
    // Near the right edge, half way down: clear of captions' shapes.
    const Vec2 p(box.max.x - 6.0f, box.center().y);
    const DrawProbe d = probe(ui.drawList(), p, plain);
    ASSERT_TRUE(d);
    // The fill runs from the lightened colour at the top to the plain one at the bottom, so half
    // way down it is the even mix of both.
    const Color want = lerp(r.bottom, lighten(r.bottom, r.sheen), 0.5f);
    EXPECT_TRUE(sameColor(d.color, want, 0.01f))
        << d.color.r << " " << d.color.g << " " << d.color.b << " " << d.color.a << " vs " << want.r
        << " " << want.g << " " << want.b << " " << want.a;
  }
}

TEST_F(UiGalleryScene, TextIsDrawnFromTheGlyphAtlas) {
  std::size_t glyphIndices = 0;
  for (const UiBatch& b : ui.drawList().batches)
    if (b.alphaTexture && b.texture == &ui.atlas().image()) glyphIndices += b.indexCount;
  // A glyph quad is two triangles, six indices.
  EXPECT_GT(glyphIndices / 6, 200u) << "titles, captions and labels: hundreds of glyph quads";
  EXPECT_GT(ui.atlas().glyphCount(), 40u);
}

TEST_F(UiGalleryScene, ButtonsCountClicksButTheLockedOneDoesNot) {
  Label& count = widget<Label>("Canvas/ButtonsPanel/ClickCount");
  tap(widget<Widget>("Canvas/ButtonsPanel/DriveButton").windowCenter());
  tap(widget<Widget>("Canvas/ButtonsPanel/ShopButton").windowCenter());
  tap(widget<Widget>("Canvas/ButtonsPanel/LockedButton").windowCenter());
  // Three taps, but the locked button's does not count.
  EXPECT_EQ(count.text(), "Clicks: 2");
}

TEST_F(UiGalleryScene, ChooserSnapsToTheSwatchItIsDraggedTo) {
  Label& choice = widget<Label>("Canvas/ChooserPanel/ChoiceLabel");
  EXPECT_EQ(choice.text(), "RACING RED");
  const Vec2 start = widget<Widget>("Canvas/ChooserPanel/ColorScroll").windowCenter();
  ui.pointerDown(0, start);
  for (int i = 1; i <= 20; ++i) {
    // Twenty moves of 8 pixels, one per frame, pull the list 160 pixels to the left.
    ui.pointerMove(0, start - Vec2(8.0f * i, 0));
    engine.frame(1.0f / 60.0f);
  }
  // The finger rests for 18 frames before it lifts; the second after that gives the chooser time
  // to settle on a swatch.
  run(0.3f);
  ui.pointerUp(0, start - Vec2(160, 0));
  run(1.0f);
  EXPECT_EQ(choice.text(), "SUNBURST ORANGE");
  // One tap on the arrow moves the choice on by one swatch.
  tap(widget<Widget>("Canvas/ChooserPanel/RightArrow").windowCenter());
  run(1.0f);
  EXPECT_EQ(choice.text(), "ACID LIME");
}

}  // namespace
}  // namespace cs
