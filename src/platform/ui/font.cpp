/*
 * Loads one face from disk and answers size-dependent questions about it through stb_truetype. The
 * object owns both the file's bytes and the parsed stb record, which points back into those bytes,
 * so the two live and die together. Results in font units go through `scale`, so one loaded face
 * serves any pixel size without storing per-size state.
 */
#include "platform/ui/font.h"

#include <stb/stb_truetype.h>

#include <atomic>
#include <fstream>

namespace cs {
namespace {
std::atomic<int> g_nextFontId{1};
}

Font::Font() : m_info(std::make_unique<stbtt_fontinfo>()), m_id(g_nextFontId++) {}
// Defined here, where `stbtt_fontinfo` is complete; the header only forward-declares it, and
// `unique_ptr` cannot delete an incomplete type.
Font::~Font() = default;

std::unique_ptr<Font> Font::load(const std::filesystem::path& path) {
  // Opening at the end makes `tellg` return the file size; the read below must first seek back to
  // 0.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const std::streamsize size = in.tellg();
  if (size <= 0) return nullptr;
  std::unique_ptr<Font> font(new Font());
  font->m_data.resize(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(font->m_data.data()), size)) return nullptr;
  const int offset = stbtt_GetFontOffsetForIndex(font->m_data.data(), 0);
  // stb keeps a pointer into `m_data` instead of copying it, so the buffer must not be resized or
  // replaced after this call.
  if (offset < 0 || !stbtt_InitFont(font->m_info.get(), font->m_data.data(), offset))
    return nullptr;
  return font;
}

float Font::scale(float pixelSize) const {
  return stbtt_ScaleForMappingEmToPixels(m_info.get(), pixelSize);
}

Font::Metrics Font::metrics(float pixelSize) const {
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(m_info.get(), &ascent, &descent, &gap);
  const float s = scale(pixelSize);
  // stb reports descent as a negative number below the baseline; the sign is flipped so that
  // `lineHeight` can simply add the three.
  return {static_cast<float>(ascent) * s, static_cast<float>(-descent) * s,
          static_cast<float>(gap) * s};
}

int Font::glyphIndex(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(m_info.get(), static_cast<int>(codepoint));
}

float Font::advance(int glyph, float pixelSize) const {
  int adv = 0, lsb = 0;
  stbtt_GetGlyphHMetrics(m_info.get(), glyph, &adv, &lsb);
  return static_cast<float>(adv) * scale(pixelSize);
}

float Font::kerning(int glyphA, int glyphB, float pixelSize) const {
  return static_cast<float>(stbtt_GetGlyphKernAdvance(m_info.get(), glyphA, glyphB)) *
         scale(pixelSize);
}

Font::Bitmap Font::rasterize(int glyph, float pixelSize) const {
  Bitmap b;
  const float s = scale(pixelSize);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(m_info.get(), glyph, s, s, &x0, &y0, &x1, &y1);
  b.width = x1 - x0;
  b.height = y1 - y0;
  b.left = x0;
  b.top = y0;
  // Blank glyphs such as the space have an empty box; they return zero size and no coverage.
  if (b.width <= 0 || b.height <= 0) {
    b.width = b.height = 0;
    return b;
  }
  b.coverage.assign(static_cast<std::size_t>(b.width) * b.height, 0);
  stbtt_MakeGlyphBitmap(m_info.get(), b.coverage.data(), b.width, b.height, b.width, s, s, glyph);
  return b;
}

}  // namespace cs
