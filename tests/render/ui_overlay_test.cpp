/*
 * Draws hand-made UI rectangles over a black, camera-less scene and checks single pixels of the
 * captured window. The fixture gives the renderer a pointer to its list once; tests then fill or
 * alter that list, and the next capture() shows the result. Together they cover blending order,
 * clipping, texture uploads, alpha-only textures, scaling and drawing over a frozen view.
 */
#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "platform/render/ui_rect_list.h"
#include "platform/ui/ui_draw_list.h"
#include "render_fixture.h"

namespace cs::test {
namespace {

/// Adds a rectangle (pixels of the list's window, top left origin) as its own batch.

/// The UI over an empty scene (no camera: black behind it).
class UiOverlay : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    list.windowWidth = window->width();
    list.windowHeight = window->height();
    // The renderer keeps pointing at this member, so rectangles added later are seen without
    // another call. The list outlives the renderer, which TearDown() destroys before the fixture
    // itself goes.
    renderer->setUiDrawList(&list);
  }
  // Radius 0 reads exactly one pixel, so samples close to an edge are not mixed with their
  // neighbours.
  Rgb pixel(const Image& image, int x, int y) const { return meanColor(image, x, y, 0); }

  UiDrawList list;
};

TEST_F(UiOverlay, QuadsBlendOverTheSceneInBatchOrder) {
  addUiRect(list, {100, 100, 200, 100}, {1, 0, 0, 1});
  addUiRect(list, {150, 120, 100, 60}, {0, 0, 1, 0.5f});  // half see-through over the red
  const Image image = renderer->capture();
  EXPECT_GT(pixel(image, 120, 150).r, 0.95f);
  EXPECT_LT(pixel(image, 120, 150).b, 0.05f);
  // Half of blue over full red gives 0.5 of both; drawn in the opposite order, the opaque red
  // would hide the blue.
  const Rgb mixed = pixel(image, 200, 150);
  EXPECT_NEAR(mixed.r, 0.5f, 0.05f);
  EXPECT_NEAR(mixed.b, 0.5f, 0.05f);
  EXPECT_LT(pixel(image, 50, 50).value(), 0.02f) << "outside the quads the scene shows";
}

TEST_F(UiOverlay, ClipRectangleCutsABatch) {
  // The quad spans x 100 to 300 but the clip ends at 200, so 150 is kept and 250 is cut away.
  addUiRect(list, {100, 100, 200, 100}, {0, 1, 0, 1}, nullptr, {100, 100, 100, 100});
  const Image image = renderer->capture();
  EXPECT_GT(pixel(image, 150, 150).g, 0.95f) << "inside the clip";
  EXPECT_LT(pixel(image, 250, 150).g, 0.05f) << "cut away";
}

TEST_F(UiOverlay, TexturesUploadOnFirstUseAndAgainWhenTheirVersionChanges) {
  Image texture(2, 2, 0x00ff00ffu);  // opaque green
  addUiRect(list, {300, 300, 64, 64}, Color::white(), &texture);
  EXPECT_GT(pixel(renderer->capture(), 332, 332).g, 0.95f);
  // Repaint in place: the uploaded copy stays until the version says the pixels changed.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) texture.set(x, y, 255, 0, 255, 255);
  EXPECT_GT(pixel(renderer->capture(), 332, 332).g, 0.95f)
      << "not uploaded again without a new version";
  // Raising the version is the caller's duty after changing pixels in place; without it the old
  // green stays on screen.
  ++texture.version;
  const Rgb changed = pixel(renderer->capture(), 332, 332);
  EXPECT_GT(changed.r, 0.95f);
  EXPECT_LT(changed.g, 0.05f);
}

TEST_F(UiOverlay, AlphaTexturesTintCoverageWithTheVertexColour) {
  Image coverage(2, 1, 0xffffff00u);  // white but fully transparent...
  coverage.set(1, 0, 0, 0, 0, 255);   // ...except the right texel: black, opaque coverage
  // Filtering and mipmaps would blend the two texels; without them the change from clear to opaque
  // is a hard step.
  coverage.linearFilter = false;
  coverage.mipmaps = false;
  // Two texels over 200 pixels give 100 each, so 450 and 550 are the middles of the clear and the
  // opaque one. The clip of negative size cuts nothing.
  addUiRect(list, {400, 100, 200, 50}, {1, 1, 0, 1}, &coverage, {0, 0, -1, -1}, true);
  const Image image = renderer->capture();
  EXPECT_LT(pixel(image, 450, 125).value(), 0.05f) << "no coverage: nothing drawn";
  const Rgb glyph = pixel(image, 550, 125);
  EXPECT_GT(glyph.r, 0.95f) << "coverage takes the vertex colour, not the texel's";
  EXPECT_GT(glyph.g, 0.95f);
}

TEST_F(UiOverlay, ListCoordinatesStretchOverADifferentWindowSize) {
  // With a list half the window's size, the quad from 100 to 150 lands on pixels 200 to 300: 290
  // is inside, 310 outside.
  list.windowWidth = window->width() / 2;
  list.windowHeight = window->height() / 2;
  addUiRect(list, {100, 100, 50, 50}, {1, 1, 1, 1});
  const Image image = renderer->capture();
  EXPECT_GT(pixel(image, 290, 290).value(), 0.95f) << "drawn at twice the size";
  EXPECT_LT(pixel(image, 310, 310).value(), 0.05f);
}

TEST_F(UiOverlay, UiStaysSharpOverAFrozenView) {
  addUiRect(list, {100, 100, 100, 100}, {1, 1, 1, 1});
  renderer->freeze(8.0f);
  renderer->render();
  const Image image = renderer->capture();
  // Both samples lie within two pixels of the quad's left edge at 100; had the UI been blurred
  // with the view, they would be shades of grey.
  EXPECT_GT(pixel(image, 101, 150).value(), 0.95f);
  EXPECT_LT(pixel(image, 98, 150).value(), 0.05f);
}

}  // namespace
}  // namespace cs::test
