/*
 * Packs glyph bitmaps into one square RGBA image and remembers where each went. A lookup in
 * `glyph` either hits the map or rasterises, optionally dilates, finds room with `allocate` and
 * copies the coverage in. When room runs out, `m_full` blocks new glyphs until `beginFrame` calls
 * `reset`. Postponing the reset keeps texture coordinates already used in the current frame
 * correct.
 */
#include "platform/ui/glyph_atlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/font.h"

namespace cs {
namespace {

constexpr int kMaxSize = 4096;
constexpr int kPadding = 1;  // empty texels between glyphs so filtering never bleeds

// Packs the four values into separate bit fields: glyph in bits 0-23, pixel size in 40-49, outline
// in 52-55, font id in 56-63. Font 1, outline 2, size 20 and glyph 36 give 0x0120140000000024.
uint64_t key(int fontId, int glyph, int pixelSize, int outline) {
  return (static_cast<uint64_t>(fontId & 0xff) << 56) |
         (static_cast<uint64_t>(outline & 0xf) << 52) |
         (static_cast<uint64_t>(pixelSize & 0x3ff) << 40) | static_cast<uint64_t>(glyph & 0xffffff);
}

// Grows a coverage bitmap by `r` pixels: each texel takes the strongest coverage within a disc
// of radius r, fading over the disc's last pixel so the outline's edge stays smooth.
Font::Bitmap dilate(const Font::Bitmap& src, int r) {
  Font::Bitmap out;
  out.width = src.width + 2 * r;
  out.height = src.height + 2 * r;
  out.left = src.left - r;
  out.top = src.top - r;
  out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float best = 0.0f;
      // Coverage cannot exceed 255, so the search stops after the row that reaches it.
      for (int dy = -r; dy <= r && best < 255.0f; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
          // The output is shifted by `r` against the source, so its outer rim maps to coordinates
          // outside the source, which are skipped.
          const int sx = x - r + dx, sy = y - r + dy;
          if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
          // With r = 2, texels up to 1.5 away count fully, one at distance 2 counts half, and from
          // 2.5 on they count nothing.
          const float weight = std::clamp(
              static_cast<float>(r) + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.0f, 1.0f);
          best = std::max(best, weight * src.coverage[sy * src.width + sx]);
        }
      out.coverage[y * out.width + x] = static_cast<uint8_t>(std::lround(best));
    }
  return out;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int initialSize) {
  m_image.linearFilter = true;
  m_image.mipmaps = false;
  m_image.repeat = false;
  reset(std::clamp(initialSize, 64, kMaxSize));
}

void GlyphAtlas::reset(int size) {
  m_image.width = m_image.height = size;
  // White everywhere, coverage in alpha: a renderer that ignores `alphaTexture` still draws text
  // in the vertex colour.
  m_image.pixels.assign(static_cast<std::size_t>(size) * size * 4, 255);
  for (std::size_t i = 3; i < m_image.pixels.size(); i += 4) m_image.pixels[i] = 0;
  ++m_image.version;
  // Old positions and texture coordinates mean nothing in the new image, so the map goes too;
  // every `Glyph` pointer handed out before is now dangling.
  m_glyphs.clear();
  m_shelfX = m_shelfY = m_shelfHeight = 0;
  m_full = false;
}

void GlyphAtlas::beginFrame() {
  // At the size limit the image is cleared without growing, which still makes room for the glyphs
  // in current use.
  if (m_full) reset(std::min(m_image.width * 2, kMaxSize));
}

// Fills shelves from left to right and opens a new one below the tallest glyph of the last. In a
// 64-texel-wide image, glyphs 20 wide land at x = 1, 22 and 43; a fourth would need 63 + 21 texels
// and starts the next shelf.
bool GlyphAtlas::allocate(int w, int h, int& x, int& y) {
  if (w + kPadding > m_image.width) return false;
  if (m_shelfX + w + kPadding > m_image.width) {
    m_shelfY += m_shelfHeight;
    m_shelfX = 0;
    m_shelfHeight = 0;
  }
  if (m_shelfY + h + kPadding > m_image.height) return false;
  x = m_shelfX + kPadding;
  y = m_shelfY + kPadding;
  m_shelfX += w + kPadding;
  m_shelfHeight = std::max(m_shelfHeight, h + kPadding);
  return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(const Font& font, int glyphIndex, int pixelSize,
                                           int outline) {
  const uint64_t k = key(font.id(), glyphIndex, pixelSize, outline);
  if (auto it = m_glyphs.find(k); it != m_glyphs.end()) return &it->second;
  // Once full, cached glyphs are still served, but no new one is tried, even one small enough to
  // fit.
  if (m_full) return nullptr;
  Font::Bitmap bmp = font.rasterize(glyphIndex, static_cast<float>(pixelSize));
  if (outline > 0 && bmp.width > 0) bmp = dilate(bmp, outline);
  Glyph g;
  if (bmp.width > 0) {
    int x = 0, y = 0;
    if (!allocate(bmp.width, bmp.height, x, y)) {
      m_full = true;
      return nullptr;
    }
    for (int row = 0; row < bmp.height; ++row)
      for (int col = 0; col < bmp.width; ++col)
        m_image.pixels[(static_cast<std::size_t>(y + row) * m_image.width + x + col) * 4 + 3] =
            bmp.coverage[row * bmp.width + col];
    ++m_image.version;
    const Vec2 texel(1.0f / static_cast<float>(m_image.width),
                     1.0f / static_cast<float>(m_image.height));
    g.uvMin = Vec2(static_cast<float>(x), static_cast<float>(y)) * texel;
    g.uvMax = Vec2(static_cast<float>(x + bmp.width), static_cast<float>(y + bmp.height)) * texel;
    g.offset = {static_cast<float>(bmp.left), static_cast<float>(bmp.top)};
    g.size = {static_cast<float>(bmp.width), static_cast<float>(bmp.height)};
  }
  // Blanks are stored too, with zero size, so they are not rasterised again. Map nodes do not move
  // on a rehash, so the pointer holds until the next `reset`.
  return &m_glyphs.emplace(k, g).first->second;
}

}  // namespace cs
