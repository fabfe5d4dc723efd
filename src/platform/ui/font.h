#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct stbtt_fontinfo;

namespace cs {

/// One TrueType face, read whole into memory. Sizes are em sizes in pixels: a 20 px font has an
/// em square 20 pixels tall, as type sizes are usually meant.
class Font {
 public:
  /// Vertical metrics at one size, pixels: ascent above the baseline (positive), descent below it
  /// (positive), and the gap between lines.
  struct Metrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
    float lineHeight() const { return ascent + descent + lineGap; }
  };
  /// A glyph's coverage (0..255, row 0 at the top), placed relative to the pen on the baseline:
  /// its top-left pixel is at (`left`, `top`) with y down.
  struct Bitmap {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<uint8_t> coverage;
  };

  /// Reads a .ttf file; null when it cannot be read or parsed.
  static std::unique_ptr<Font> load(const std::filesystem::path& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// A small number unique among the fonts of a process, for glyph caches.
  int id() const { return m_id; }
  Metrics metrics(float pixelSize) const;
  /// Glyph index of a code point; 0 (the font's "missing" box) when the face lacks it.
  int glyphIndex(char32_t codepoint) const;
  /// Horizontal advance of a glyph, pixels.
  float advance(int glyph, float pixelSize) const;
  /// Kerning adjustment between two glyphs, pixels (usually negative or 0).
  float kerning(int glyphA, int glyphB, float pixelSize) const;
  Bitmap rasterize(int glyph, float pixelSize) const;

 private:
  Font();
  float scale(float pixelSize) const;

  std::vector<unsigned char> m_data;
  std::unique_ptr<stbtt_fontinfo> m_info;
  int m_id = 0;
};

}  // namespace cs
