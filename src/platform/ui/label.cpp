/*
 * Turns a string into textured quads. `draw` gets a layout from `shaped`, in window pixels,
 * divides it by the canvas scale to place it in the label's own space, and maps each quad to the
 * window through `toWindow`. Glyph bitmaps come from the shared atlas at the very pixel size the
 * layout used. The layout is cached across frames, while alignment, colours and quads are worked
 * out on each draw.
 */
#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/glyph_atlas.h"
#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_painter.h"

namespace cs {
namespace {

// Rounds to whole pixels, since the atlas is keyed by integer sizes: 22 at scale 1.5 gives 33. The
// floor of 1 keeps tiny scales from asking for size 0.
int toPixels(float designSize, float canvasScale) {
  return std::max(1, static_cast<int>(std::lround(designSize * canvasScale)));
}

// One glyph's quad: `topLeft` and `size` in the label's space (y up, the quad hangs below its
// top-left corner). When the label is unrotated and unscaled the quad is snapped to whole window
// pixels, which keeps small text crisp.
void glyphQuad(UiDrawBuilder& b, const Image& atlas, const UiAffine& toWindow, bool snap,
               Vec2 topLeft, Vec2 size, const GlyphAtlas::Glyph& g, const Color& color) {
  Vec2 corners[4];
  if (snap) {
    // Only the top-left corner is rounded; the others add the bitmap's own pixel size, so one
    // texel covers exactly one window pixel. Window y runs down here, whereas the branch below
    // subtracts heights because label y runs up.
    const Vec2 tl = glm::round(toWindow.apply(topLeft));
    corners[0] = tl;
    corners[1] = tl + Vec2(g.size.x, 0.0f);
    corners[2] = tl + g.size;
    corners[3] = tl + Vec2(0.0f, g.size.y);
  } else {
    corners[0] = toWindow.apply(topLeft);
    corners[1] = toWindow.apply(topLeft + Vec2(size.x, 0.0f));
    corners[2] = toWindow.apply(topLeft + Vec2(size.x, -size.y));
    corners[3] = toWindow.apply(topLeft + Vec2(0.0f, -size.y));
  }
  const Vec2 uvs[4] = {g.uvMin, {g.uvMax.x, g.uvMin.y}, g.uvMax, {g.uvMin.x, g.uvMax.y}};
  b.quad(&atlas, true, corners, uvs, color);
}

}  // namespace

const TextLayout& Label::shaped(const Font& font, float canvasScale, int& pixelSize) const {
  const int basePx = toPixels(m_style.fontSize, canvasScale);
  const Vec2 box = rect().size() * canvasScale;
  // The result size starts at -1, so the first call always lays out. Box changes under half a
  // pixel are ignored, which spares a new layout for rounding noise.
  if (m_cachedResultSize > 0 && m_cachedText == m_text && m_cachedFontId == font.id() &&
      m_cachedPixelSize == basePx && m_cachedStyle == m_style &&
      glm::all(glm::lessThan(glm::abs(m_cachedBox - box), Vec2(0.5f)))) {
    pixelSize = m_cachedResultSize;
    return m_layout;
  }
  const float wrapWidth = m_style.wrap ? box.x : 0.0f;
  // Capped at the base size, so a minimum above the font size never enlarges the text.
  const int minPx = std::min(basePx, toPixels(m_style.minFontSize, canvasScale));
  int px = basePx;
  for (;;) {
    m_layout = layoutText(font, static_cast<float>(px), m_text, wrapWidth, m_style.lineSpacing);
    if (!m_style.shrinkToFit || px <= minPx) break;
    if (m_layout.width() <= box.x + 0.5f && m_layout.height() <= box.y + 0.5f) break;
    // Steps by a twelfth of the size, at least 1 pixel: 48, 44, 41, 38 and so on. Large text thus
    // needs fewer layout passes. The loop ends at `minPx` even if the text still overflows.
    px = std::max(minPx, px - std::max(1, px / 12));
  }
  m_cachedText = m_text;
  m_cachedFontId = font.id();
  m_cachedPixelSize = basePx;
  m_cachedStyle = m_style;
  m_cachedBox = box;
  m_cachedResultSize = px;
  pixelSize = px;
  return m_layout;
}

Vec2 Label::measure(const FontLibrary& fonts, float canvasScale, float width) const {
  const Font* font = fonts.font(m_style.weight);
  if (!font) return Vec2(0.0f);
  // Measures at the full style size: `shrinkToFit` is not applied and the cache is left alone.
  // `canvasScale` must be above zero, as the result is divided by it.
  const float px = static_cast<float>(toPixels(m_style.fontSize, canvasScale));
  const TextLayout l =
      layoutText(*font, px, m_text, m_style.wrap ? width * canvasScale : 0.0f, m_style.lineSpacing);
  return Vec2(l.width(), l.height()) / canvasScale;
}

void Label::draw(UiDrawContext& ctx) {
  if (m_text.empty() || !ctx.fonts()) return;
  const Font* font = ctx.fonts()->font(m_style.weight);
  if (!font) return;
  // The layout is in pixels and is divided by this below, so it must not reach zero.
  const float scale = std::max(canvasScale(), 1e-4f);
  int px = 0;
  const TextLayout& text = shaped(*font, scale, px);
  if (text.glyphs.empty()) return;

  const UiRect r = rect();
  const float blockHeight = text.height() / scale;
  // y runs up, so the block hangs down from `top`. In a rectangle 100 high, a block of 40 set to
  // the middle starts 20 above the centre.
  float top = r.max.y;
  if (m_style.vAlign == VAlign::Middle) top = r.center().y + blockHeight * 0.5f;
  if (m_style.vAlign == VAlign::Bottom) top = r.min.y + blockHeight;
  std::vector<float> lineStart(text.lines.size());
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    const float w = text.lines[i].width / scale;
    lineStart[i] = m_style.hAlign == HAlign::Left    ? r.min.x
                   : m_style.hAlign == HAlign::Right ? r.max.x - w
                                                     : r.center().x - w * 0.5f;
  }

  const UiAffine& m = toWindow();
  const Vec2 axis = m.axisScale();
  // Snapping uses the bitmap's size as it is, so it is allowed only when the label's scale on both
  // axes matches the canvas scale to within a thousandth; a label being scaled or rotated takes
  // the smooth path.
  const bool snap = m.axisAligned() && std::fabs(axis.x - scale) < 1e-3f * scale &&
                    std::fabs(axis.y - scale) < 1e-3f * scale;
  // Any positive width yields at least 1 pixel. The cap of 8 also stays within the four bits the
  // atlas key has for the outline.
  const int outlinePx =
      m_style.outlineWidth > 0.0f
          ? std::clamp(static_cast<int>(std::lround(m_style.outlineWidth * scale)), 1, 8)
          : 0;
  GlyphAtlas& atlas = ctx.atlas();
  const float alpha = effectiveAlpha();

  // Three passes from the bottom up: shadow, outline, then the letters themselves.
  auto pass = [&](int outline, Vec2 offset, Color c) {
    c.a *= alpha;
    if (c.a <= 0.0f) return;
    for (const TextLayout::Glyph& tg : text.glyphs) {
      const GlyphAtlas::Glyph* g = atlas.glyph(*font, tg.glyph, px, outline);
      // A null glyph means the atlas is full; it is left out of this frame and asked for again on
      // the next draw.
      if (!g || g->size.x <= 0.0f) continue;
      // The first baseline lies one ascent below `top`, and each further line one `lineHeight`
      // lower.
      const float baseline =
          top - (text.ascent + text.lineHeight * static_cast<float>(tg.line)) / scale;
      // The bitmap offset has y down, so it is subtracted: an offset of -15 puts the quad's top 15
      // pixels above the baseline.
      const Vec2 topLeft(
          lineStart[static_cast<std::size_t>(tg.line)] + (tg.x + g->offset.x) / scale,
          baseline - g->offset.y / scale);
      glyphQuad(ctx.builder(), atlas.image(), m, snap, topLeft + offset, g->size / scale, *g, c);
    }
  };
  if (m_style.shadowColor.a > 0.0f) {
    // The shadow uses the outlined glyphs when there is an outline, so it matches the full
    // silhouette of the text.
    pass(outlinePx, m_style.shadowOffset, m_style.shadowColor);
  }
  if (outlinePx > 0) pass(outlinePx, Vec2(0.0f), m_style.outlineColor);
  pass(0, Vec2(0.0f), color());
}

}  // namespace cs
