/*
 * Builds small widget trees in the UiFixture, has the UI turn them into a draw list, and asks
 * probe() what is painted at chosen points. Positions are given in design units from the centre
 * with y upwards, and window() converts them to the window points that probe() expects. After a
 * widget changes, the draw list is built again before it is looked at. The checks cover shape,
 * alpha, draw order, clipping, partial fill and texture flipping.
 */
#include <gtest/gtest.h>

#include "draw_list_probe.h"
#include "platform/ui/ui_images.h"
#include "ui_test_fixture.h"

namespace cs {
namespace {

constexpr Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};

// Keeps the probe to untextured batches, so a textured one lying on top cannot hide the colours
// under test.
auto plain = [](const UiBatch& b) { return b.texture == nullptr; };

TEST_F(UiFixture, PanelsPaintTheirColourInsideTheirRoundedRectOnly) {
  Panel& p = build.add<Panel>(root(), "Panel", UiLayout::at(UiAnchor::Center, {0, 0}, {300, 200}));
  p.setColor(kRed);
  p.style().cornerRadius = 20;
  ui.buildDrawList();
  const UiDrawList& dl = ui.drawList();
  struct Row {
    const char* what;
    Vec2 design;
    bool painted;
  };
  // The panel spans x ±150 and y ±100, and its corner arcs have radius 20. The top-left arc is
  // centred at (-130, 80): (-148, 98) lies about 25.5 from it and is cut off, (-140, 90) about
  // 14.1 and is painted.
  const Row rows[] = {
      {"centre", {0, 0}, true},
      {"just inside the left edge", {-148, 0}, true},
      {"just outside the right edge", {152, 0}, false},
      {"the rounded-off corner", {-148, 98}, false},
      {"inside the corner's arc", {-140, 90}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const DrawProbe d = probe(dl, window(r.design), plain);
    EXPECT_EQ(static_cast<bool>(d), r.painted);
    if (d) {
      EXPECT_TRUE(sameColor(d.color, kRed));
    }
  }
}

TEST_F(UiFixture, AlphaMultipliesDownAndHiddenWidgetsDrawNothing) {
  Widget& group = build.group(root(), "Group", UiLayout::fill());
  Panel& p = build.add<Panel>(group.gameObject(), "Panel",
                              UiLayout::at(UiAnchor::Center, {0, 0}, {100, 100}));
  p.setColor({kBlue.r, kBlue.g, kBlue.b, 0.8f});
  group.setAlpha(0.5f);
  p.setAlpha(0.5f);
  ui.buildDrawList();
  DrawProbe d = probe(ui.drawList(), window({0, 0}), plain);
  ASSERT_TRUE(d);
  // 0.8 from the colour, 0.5 from the group and 0.5 from the panel leave 0.2.
  EXPECT_NEAR(d.color.a, 0.8f * 0.5f * 0.5f, 1e-4f);

  group.gameObject().setActive(false);
  ui.buildDrawList();
  EXPECT_TRUE(ui.drawList().vertices.empty());
  group.gameObject().setActive(true);
  group.setAlpha(0.0f);
  ui.buildDrawList();
  // At zero alpha the widgets must add no vertices at all, not merely invisible ones.
  EXPECT_TRUE(ui.drawList().vertices.empty());
}

TEST_F(UiFixture, ChildrenDrawOverParentsAndCanvasesBySortOrder) {
  Panel& back =
      build.add<Panel>(root(), "Back", UiLayout::at(UiAnchor::Center, {0, 0}, {200, 200}));
  back.setColor(kRed);
  Panel& front = build.add<Panel>(back.gameObject(), "Front",
                                  UiLayout::at(UiAnchor::Center, {0, 0}, {50, 50}));
  front.setColor(kBlue);
  ui.buildDrawList();
  EXPECT_TRUE(sameColor(probe(ui.drawList(), window({0, 0}), plain).color, kBlue));
  // The front panel reaches 25 from the centre and the back one 100, so only the back covers x =
  // 60.
  EXPECT_TRUE(sameColor(probe(ui.drawList(), window({60, 0}), plain).color, kRed));

  // A second canvas sorted above the first covers it, though it was made later or earlier.
  UiCanvas& overlay = build.canvas("Overlay", 5);
  Panel& cover = build.add<Panel>(overlay.gameObject(), "Cover", UiLayout::fill());
  cover.setColor(Color(0, 1, 0, 1));
  // Raises the first canvas above the overlay's 5 and later drops it below, so the order has to
  // follow the current sort value and not the one at creation.
  canvas->setSortOrder(10);
  ui.buildDrawList();
  EXPECT_TRUE(sameColor(probe(ui.drawList(), window({0, 0}), plain).color, kBlue));
  canvas->setSortOrder(0);
  ui.buildDrawList();
  EXPECT_TRUE(sameColor(probe(ui.drawList(), window({0, 0}), plain).color, Color(0, 1, 0, 1)));
}

TEST_F(UiFixture, ScrollViewContentIsClippedToTheView) {
  ScrollView& view =
      build.scrollView(root(), "View", UiLayout::at(UiAnchor::Center, {0, 0}, {200, 100}));
  build.sprite(*view.content(), "Wide", UiLayout::at(UiAnchor::Center, {0, 0}, {600, 80}), nullptr,
               kRed);
  build.sprite(root(), "Outside", UiLayout::at(UiAnchor::Center, {0, -200}, {600, 80}), nullptr,
               kBlue);
  ui.buildDrawList();
  const UiDrawList& dl = ui.drawList();
  // The view reaches x = 100 and the wide child x = 300, so 90 is inside both and 150 inside the
  // child alone.
  EXPECT_TRUE(probe(dl, window({90, 0}), plain));
  EXPECT_FALSE(probe(dl, window({150, 0}), plain)) << "the wide child stops at the view's edge";
  EXPECT_TRUE(probe(dl, window({250, -200}), plain)) << "nothing else is clipped";
  // Proves that the loop met a clipped batch; without it the clip check could pass by never
  // running.
  bool clipped = false;
  for (const UiBatch& b : dl.batches)
    if (b.clip.z >= 0.0f) {
      clipped = true;
      // Left, top, width and height in window pixels: a 200 by 100 view around the window centre
      // (640, 360) starts at (540, 310).
      EXPECT_EQ(b.clip, Vec4(540, 310, 200, 100));
    }
  EXPECT_TRUE(clipped);
}

TEST_F(UiFixture, FilledSpritesShowOnlyTheirFilledPart) {
  FilledSprite& bar =
      build.filledSprite(root(), "Bar", UiLayout::at(UiAnchor::Center, {0, 200}, {200, 40}),
                         FilledSprite::Method::Horizontal, nullptr, kRed);
  bar.setCornerRadius(0);
  FilledSprite& gauge =
      build.filledSprite(root(), "Gauge", UiLayout::at(UiAnchor::Center, {0, 0}, {200, 200}),
                         FilledSprite::Method::Radial360, makeCircleImage(64), kBlue);
  struct Row {
    const char* what;
    float fill;
    Vec2 design;
    bool painted;
  };
  // Both widgets get the same fill, but each row probes a point that only one of them covers: the
  // bar lies at y 180 to 220, the gauge within ±100. A fill of 1.7 counts as 1, so x = 95 is
  // painted; -0.3 counts as 0, so even the left end stays empty.
  const Row rows[] = {
      {"bar at half: left part", 0.5f, {-50, 200}, true},
      {"bar at half: right part", 0.5f, {50, 200}, false},
      {"bar over full is clamped to full", 1.7f, {95, 200}, true},
      {"bar below empty is clamped to empty", -0.3f, {-95, 200}, false},
      {"quarter gauge: the first quarter clockwise from 12", 0.25f, {50, 50}, true},
      {"quarter gauge: not the second quarter", 0.25f, {50, -50}, false},
      {"three quarters: the last quarter stays empty", 0.75f, {-50, 50}, false},
      {"three quarters: third quarter filled", 0.75f, {-50, -50}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    bar.setFillAmount(r.fill);
    gauge.setFillAmount(r.fill);
    ui.buildDrawList();
    // No plain filter here, because the gauge draws with a texture.
    EXPECT_EQ(static_cast<bool>(probe(ui.drawList(), window(r.design))), r.painted);
  }
}

TEST_F(UiFixture, TextureViewDrawsItsImageAndReadsFlipped) {
  auto image = std::make_shared<Image>(4, 4);
  TextureView& view = build.textureView(root(), "Frozen", UiLayout::fill(), image);
  view.setFlipVertical(true);
  ui.buildDrawList();
  const DrawProbe d = probe(ui.drawList(), window({0, 0}));
  ASSERT_TRUE(d);
  // Compared by address: the batch must point at the very image given to the view.
  EXPECT_EQ(d.batch->texture, image.get());
  EXPECT_FALSE(d.batch->alphaTexture);
  // Flipped: the top-left corner of the window shows the bottom row of the image.
  EXPECT_FLOAT_EQ(ui.drawList().vertices[ui.drawList().indices[d.batch->firstIndex]].uv.y, 1.0f);
}

}  // namespace
}  // namespace cs
