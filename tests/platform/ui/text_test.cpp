/*
 * Checks text from decoding and line breaking through to the quads that reach the draw list. The
 * label cases change text or style, call buildDrawList and then read the result through
 * glyphQuads, which picks the letter quads out of all batches. The layout cases need no engine:
 * they call layoutText and decodeUtf8 directly and compare widths, line counts and code points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/ui/text_layout.h"
#include "ui_test_fixture.h"

namespace cs {
namespace {

// Both conditions must hold: the batch samples the glyph atlas and uses the texture as coverage.
// The atlas is recognised by the address of its image, so the batch must come from the same UI
// system.
bool isGlyphBatch(const UiBatch& b, const UiSystem& ui) {
  return b.texture == &const_cast<UiSystem&>(ui).atlas().image() && b.alphaTexture;
}

// Every glyph quad of the draw list: four vertices from a glyph batch.
struct GlyphQuads {
  std::vector<UiRect> boxes;  // window pixels
  std::vector<UiRect> uvs;
};

// Quads keep their drawing order, which the outline and shadow case relies on. Call buildDrawList
// after a change to the label, or the quads describe the earlier state.
GlyphQuads glyphQuads(const UiSystem& ui) {
  GlyphQuads out;
  const UiDrawList& dl = ui.drawList();
  for (const UiBatch& b : dl.batches) {
    if (!isGlyphBatch(b, ui)) continue;
    for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 6) {
      // A quad takes six indices, and its first and third name opposite corners. Taking min and
      // max of the two gives the box whichever corner comes first.
      const UiVertex& a = dl.vertices[dl.indices[i]];
      const UiVertex& c = dl.vertices[dl.indices[i + 2]];
      out.boxes.push_back({glm::min(a.position, c.position), glm::max(a.position, c.position)});
      out.uvs.push_back({glm::min(a.uv, c.uv), glm::max(a.uv, c.uv)});
    }
  }
  return out;
}

class UiText : public UiFixture {
 protected:
  UiText()
      : label(
            build.add<Label>(root(), "Label", UiLayout::at(UiAnchor::Center, {0, 0}, {400, 60}))) {
    label.setText("Hello");
  }
  Label& label;
};

TEST_F(UiText, EveryVisibleCharacterIsOneQuadFromTheAtlas) {
  ASSERT_NE(ui.fonts().font(FontWeight::Regular), nullptr) << "DejaVu Sans must be installed";
  label.setText("Hi there");
  ui.buildDrawList();
  const GlyphQuads q = glyphQuads(ui);
  ASSERT_EQ(q.boxes.size(), 7u) << "the space moves the pen but draws nothing";
  const Image& atlas = ui.atlas().image();
  for (std::size_t i = 0; i < q.uvs.size(); ++i) {
    // The quad shows a patch of the atlas that holds coverage, and is the patch's size.
    const int x0 = static_cast<int>(q.uvs[i].min.x * atlas.width),
              y0 = static_cast<int>(q.uvs[i].min.y * atlas.height);
    const int x1 = static_cast<int>(q.uvs[i].max.x * atlas.width),
              y1 = static_cast<int>(q.uvs[i].max.y * atlas.height);
    // Equal sizes mean one atlas texel per window pixel, so the glyph is drawn without resampling.
    EXPECT_NEAR(q.boxes[i].width(), static_cast<float>(x1 - x0), 0.01f);
    EXPECT_NEAR(q.boxes[i].height(), static_cast<float>(y1 - y0), 0.01f);
    int covered = 0;
    // The fourth byte of each pixel is its alpha; values above 128 count as covered.
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) covered += atlas.pixels[(y * atlas.width + x) * 4 + 3] > 128;
    EXPECT_GT(covered, 0);
  }
  // Centred on the label: as much room left of the first glyph as right of the last.
  float left = 1e9f, right = -1e9f;
  for (const UiRect& b : q.boxes) {
    left = std::min(left, b.min.x);
    right = std::max(right, b.max.x);
  }
  // The 400-wide label centred at 640 spans 440..840. The slack of 3 pixels allows for the empty
  // margins of the outer glyphs and for pixel snapping.
  EXPECT_NEAR(left - 440.0f, 840.0f - right, 3.0f);
  // Snapped to whole pixels.
  EXPECT_FLOAT_EQ(q.boxes[0].min.x, std::round(q.boxes[0].min.x));
}

TEST_F(UiText, OutlineAndShadowAddPassesBeneathTheLetters) {
  label.style().outlineWidth = 2.0f;
  label.style().shadowColor = Color(0, 0, 0, 0.5f);
  label.style().shadowOffset = {2, -2};
  label.setColor(Color(1, 1, 1, 1));
  ui.buildDrawList();
  const GlyphQuads q = glyphQuads(ui);
  // Five letters in three passes: shadows are quads 0 to 4, outlines 5 to 9 and letters 10 to 14.
  ASSERT_EQ(q.boxes.size(), 15u);
  // Order: shadows, outlines, letters; the outline glyph is the letter grown by 2 px each side.
  EXPECT_NEAR(q.boxes[5].width(), q.boxes[10].width() + 4.0f, 0.01f);
  // The shadow is cast by the outlined shape, so it differs from the outline by the offset alone.
  // A shadow of the bare letter would start 4 pixels in, 2 from the offset and 2 from the outline.
  EXPECT_NEAR(q.boxes[0].min.x - q.boxes[5].min.x, 2.0f, 0.01f);
  const UiDrawList& dl = ui.drawList();
  EXPECT_EQ(dl.vertices.back().color, Color(1, 1, 1, 1)) << "the letters come last, on top";
}

TEST_F(UiText, GlyphsAreRasterisedAtTheScreensPixelSize) {
  label.style().fontSize = 20.0f;
  label.setText("H");
  ui.buildDrawList();
  const float small = glyphQuads(ui).boxes.at(0).height();
  ui.setWindowSize(1920, 1080);
  ui.buildDrawList();
  const float large = glyphQuads(ui).boxes.at(0).height();
  // The window's scale goes from 1 to 1.5. Glyph boxes are whole pixels high, so the ratio is only
  // near 1.5.
  EXPECT_NEAR(large / small, 1.5f, 0.1f);
}

TEST(UiTextLayout, WrapsAtSpacesAndBreaksLongWords) {
  FontLibrary fonts;
  const Font* font = fonts.font(FontWeight::Regular);
  ASSERT_NE(font, nullptr);
  const float px = 20.0f;
  const float wordTwo = layoutText(*font, px, "one two").width();
  // One pixel of spare width lets "one two" fit but leaves no room for a third word.
  const TextLayout wrapped = layoutText(*font, px, "one two three", wordTwo + 1.0f);
  ASSERT_EQ(wrapped.lines.size(), 2u);
  EXPECT_NEAR(wrapped.lines[0].width, wordTwo, 0.01f);
  EXPECT_NEAR(wrapped.lines[1].width, layoutText(*font, px, "three").width(), 0.01f)
      << "the new line starts without the space";
  const TextLayout broken = layoutText(*font, px, "Supercalifragilistic", 60.0f);
  EXPECT_GT(broken.lines.size(), 2u);
  // A broken word may run over the limit by up to one font size in this check.
  for (const auto& l : broken.lines) EXPECT_LE(l.width, 60.0f + px);
  const TextLayout lines = layoutText(*font, px, "a\nb\n\nc");
  EXPECT_EQ(lines.lines.size(), 4u);
  // The empty line counts too: four lines are three line steps plus one ascent and one descent.
  EXPECT_NEAR(lines.height(), lines.ascent + lines.descent + 3.0f * lines.lineHeight, 0.01f);
}

TEST(UiTextLayout, Utf8DecodesAndBadBytesBecomeReplacements) {
  EXPECT_EQ(decodeUtf8("Km/h \xE2\x82\xAC \xC3\xA9"), U"Km/h \u20AC \u00E9");
  // The literal is split because a hex escape takes every hex digit after it, and "b" is one.
  EXPECT_EQ(decodeUtf8("a\xFF"
                       "b"),
            U"a\uFFFDb");
  // The two bytes of the cut sequence become one replacement, not one each.
  EXPECT_EQ(decodeUtf8("cut \xE2\x82"), U"cut \uFFFD");
}

TEST_F(UiText, ShrinkToFitKeepsLongTextInsideItsBox) {
  label.setText("A caption much too long for its button");
  label.style().fontSize = 30.0f;
  label.style().shrinkToFit = true;
  label.style().minFontSize = 8.0f;
  ui.buildDrawList();
  const GlyphQuads q = glyphQuads(ui);
  float left = 1e9f, right = -1e9f;
  for (const UiRect& b : q.boxes) {
    left = std::min(left, b.min.x);
    right = std::max(right, b.max.x);
  }
  EXPECT_GE(left, 440.0f - 1.0f);
  EXPECT_LE(right, 840.0f + 1.0f);
}

}  // namespace
}  // namespace cs
