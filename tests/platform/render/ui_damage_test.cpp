/*
 * Checks UiDamage, which compares a UI draw list with the one before it and reports the pixel
 * rectangles to repaint. The damage object remembers the last list, so a test usually sends a
 * baseline through update() and judges the answer to the next call. Most checks pair a rectangle
 * that must be covered with an upper limit on area, which leaves room for some padding around a
 * shape. Two tests look at the triangles and the coverage kept for the current list instead.
 */
#include "platform/render/ui_damage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/image.h"
#include "platform/render/ui_rect_list.h"

namespace cs {
namespace {

using test::addUiRect;

constexpr int kWidth = 1280, kHeight = 720;

bool covers(const PixelRect& outer, const PixelRect& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && outer.x1 >= inner.x1 &&
         outer.y1 >= inner.y1;
}

long totalArea(const std::vector<PixelRect>& regions) {
  // Regions that overlap are counted twice, so the sum is never less than the pixels really
  // touched and suits an upper limit.
  long area = 0;
  for (const PixelRect& r : regions) area += r.area();
  return area;
}

/// A backdrop, two panels and a small badge; `badgeX` moves the badge.
UiDrawList menu(float badgeX = 100.0f, const Image* picture = nullptr) {
  UiDrawList list;
  addUiRect(list, {0, 0, kWidth, kHeight}, {0.1f, 0.1f, 0.1f, 1});
  addUiRect(list, {50, 50, 400, 300}, {1, 1, 1, 1});
  addUiRect(list, {700, 50, 400, 300}, {1, 1, 1, 1}, picture);
  addUiRect(list, {badgeX, 500, 40, 20}, {1, 0.5f, 0, 1});
  return list;
}

class UiDamageTest : public ::testing::Test {
 protected:
  const std::vector<PixelRect>& update(const UiDrawList& list) {
    // The result is passed on by reference, and a further update may change it. A test that needs
    // it beyond that should take a copy.
    return damage.update(list, kWidth, kHeight);
  }
  UiDamage damage;
};

TEST_F(UiDamageTest, FirstFrameResizeAndInvalidateDamageEverything) {
  const PixelRect all{0, 0, kWidth, kHeight};
  EXPECT_EQ(update(menu()), std::vector<PixelRect>{all});
  EXPECT_TRUE(update(menu()).empty()) << "an unchanged list damages nothing";
  EXPECT_EQ(damage.update(menu(), 800, 600), (std::vector<PixelRect>{{0, 0, 800, 600}}));
  damage.invalidate();
  // List and size equal those of the call before, so only invalidate() can explain the full
  // damage.
  EXPECT_EQ(damage.update(menu(), 800, 600), (std::vector<PixelRect>{{0, 0, 800, 600}}));
}

TEST_F(UiDamageTest, AMovedShapeDamagesWhereItWasAndWhereItIsOnly) {
  update(menu(100.0f));
  const std::vector<PixelRect>& regions = update(menu(300.0f));
  ASSERT_FALSE(regions.empty());
  const PixelRect before{100, 500, 140, 520}, after{300, 500, 340, 520};
  bool beforeCovered = false, afterCovered = false;
  for (const PixelRect& r : regions) {
    beforeCovered = beforeCovered || covers(r, before);
    afterCovered = afterCovered || covers(r, after);
  }
  EXPECT_TRUE(beforeCovered);
  EXPECT_TRUE(afterCovered);
  // The badge is 40 by 20, so each place may grow by 10 pixels on every side, to 60 by 40.
  // Together that is 4800 pixels, while one panel alone has 120000.
  EXPECT_LT(totalArea(regions), 2 * 60 * 40) << "the panels and backdrop are left alone";
}

TEST_F(UiDamageTest, ARepaintedTextureDamagesWhatShowsIt) {
  Image picture(2, 2);
  update(menu(100.0f, &picture));
  EXPECT_TRUE(update(menu(100.0f, &picture)).empty());
  // The image keeps its address and the list its shapes, so the version number is the only sign of
  // new pixels. Code that repaints an image must raise it.
  ++picture.version;
  const std::vector<PixelRect>& regions = update(menu(100.0f, &picture));
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_TRUE(covers(regions[0], {700, 50, 1100, 350}));
  EXPECT_LT(regions[0].area(), 420L * 320L);
}

TEST_F(UiDamageTest, ShapesThatComeOrGoDamageOnlyTheirStretchOfTheList) {
  UiDrawList list = menu();
  update(list);
  addUiRect(list, {900, 600, 30, 30}, {1, 1, 1, 1});  // a new last shape: only it is new
  std::vector<PixelRect> regions = update(list);
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_TRUE(covers(regions[0], {900, 600, 930, 630}));
  EXPECT_LT(regions[0].area(), 40L * 40L);
  // The new list no longer holds the shape, so its place must come from what was remembered of the
  // last one.
  regions = update(menu());  // and gone again
  ASSERT_EQ(regions.size(), 1u);
  EXPECT_TRUE(covers(regions[0], {900, 600, 930, 630}));
}

TEST_F(UiDamageTest, AClipLimitsDamageAndAMovedClipDamagesBothPlaces) {
  UiDrawList list;
  addUiRect(list, {0, 0, 600, 100}, {1, 1, 1, 1}, nullptr, {100, 0, 50, 100});
  update(list);
  UiDrawList moved;
  // The vertices are the same as before; only the clip differs, so comparing vertices alone would
  // miss the change.
  addUiRect(moved, {0, 0, 600, 100}, {1, 1, 1, 1}, nullptr, {400, 0, 50, 100});
  const std::vector<PixelRect>& regions = update(moved);
  // An exact area, 10000 pixels against 60000 for the row: any padding must be cut off at the clip
  // too.
  EXPECT_EQ(totalArea(regions), 2L * 50L * 100L) << "the two clipped strips, not the whole row";
}

TEST_F(UiDamageTest, ManyScatteredChangesStayFewRegions) {
  UiDrawList before, after;
  for (int i = 0; i < 40; ++i) {
    // The remainders scatter the dots but keep them on screen: x + 8 stays below 1208 and y + 8
    // below 688.
    const float x = float((i * 97) % 1200), y = float((i * 53) % 680);
    addUiRect(before, {x, y, 8, 8}, {1, 1, 1, 1});
    addUiRect(after, {x, y, 8, 8}, {1, 0, 0, 1});  // every dot changes colour
  }
  update(before);
  const std::vector<PixelRect>& regions = update(after);
  EXPECT_LE(regions.size(), UiDamage::kMaxRegions);
  // Whatever was merged, every dot is still inside some region.
  for (std::size_t t = 0; t < damage.triangles().size(); ++t) {
    bool inside = false;
    // One region must hold the triangle whole; being shared between two does not count.
    for (const PixelRect& r : regions) inside = inside || covers(r, damage.triangles()[t].bounds);
    EXPECT_TRUE(inside) << "triangle " << t;
  }
}

TEST_F(UiDamageTest, CoverageHoldsTheTilesUnderTheUiOnly) {
  UiDrawList list;
  addUiRect(list, {10, 10, 20, 20}, {1, 1, 1, 1});
  addUiRect(list, {1000, 600, 100, 50}, {1, 1, 1, 1});
  update(list);
  long area = 0;
  // Coverage describes the current list, not the change. With 32 pixel tiles, x 1000 to 1100
  // touches columns 31 to 34 and y 600 to 650 rows 18 to 20.
  for (const PixelRect& r : damage.coverage()) {
    area += r.area();
    EXPECT_TRUE(r.intersects({10, 10, 30, 30}) || r.intersects({1000, 600, 1100, 650}));
  }
  // One tile for the small square; 4 × 3 tiles for the other, its smoothed edge included.
  EXPECT_LE(area, 13L * 32 * 32);
  update(menu());
  EXPECT_EQ(damage.coverage(), (std::vector<PixelRect>{{0, 0, kWidth, kHeight}}))
      << "a full-screen menu is one rectangle";
}

TEST_F(UiDamageTest, MalformedBatchesAndDegenerateCornersAreSkipped) {
  UiDrawList list = menu();
  UiBatch bad;
  bad.firstIndex = uint32_t(list.indices.size());
  bad.indexCount = 600;  // runs past the index array
  list.batches.push_back(bad);
  // These six indices land where the bad batch begins, but that batch still runs past the end and
  // must be dropped whole. The NaN corner rules out this quad as well, leaving 4 * 2 triangles.
  addUiRect(list, {std::nanf(""), 0, 10, 10}, {1, 1, 1, 1});
  update(list);
  EXPECT_EQ(damage.triangles().size(), 8u) << "the four good quads only";
}

}  // namespace
}  // namespace cs
