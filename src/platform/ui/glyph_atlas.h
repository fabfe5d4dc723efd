#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/core/image.h"
#include "platform/core/math.h"

namespace cs {

class Font;

/// Rasterised glyphs of every font and size packed into one texture, made on first use. The
/// texture holds coverage in its alpha channel over white (draw it as an alpha texture). Outline
/// variants (the glyph grown by a few pixels) live beside the plain ones, so an outlined label is
/// two quads per character from the same texture.
class GlyphAtlas {
 public:
  struct Glyph {
    Vec2 uvMin{0.0f};  ///< top-left texture coordinate
    Vec2 uvMax{0.0f};
    Vec2 offset{0.0f};  ///< top-left of the bitmap from the pen on the baseline, pixels, y down
    Vec2 size{0.0f};    ///< pixels; zero for blanks (spaces)
  };

  /// `initialSize`: side of the square texture in pixels; it doubles (up to 4096) when full.
  explicit GlyphAtlas(int initialSize = 1024);

  /// The glyph at an integer pixel size, grown by `outline` pixels (0 for the plain glyph). Null
  /// when the atlas is full this frame: the next `beginFrame` makes room and it appears then.
  const Glyph* glyph(const Font& font, int glyphIndex, int pixelSize, int outline);
  const Image& image() const { return m_image; }
  /// Call once per frame before drawing: an atlas that ran out of room is cleared and grown.
  void beginFrame();
  std::size_t glyphCount() const { return m_glyphs.size(); }

 private:
  void reset(int size);
  bool allocate(int w, int h, int& x, int& y);

  Image m_image;
  std::unordered_map<uint64_t, Glyph> m_glyphs;
  int m_shelfX = 0;
  int m_shelfY = 0;
  int m_shelfHeight = 0;
  bool m_full = false;
};

}  // namespace cs
