/*
 * Paints a plate in two passes: first the border and the pale ground, then the text as square dots
 * taken from a bitmap table. The dot size follows from the plate's size and the text's length, so
 * one table serves plates of different sizes.
 */
#include "cars/plate_texture.h"

#include <algorithm>
#include <cstdint>

namespace cs {
namespace {

/// One glyph of the plate's type: seven rows of five bits, the top row first, bit 4 on the left.
struct Glyph {
  char c;
  uint8_t rows[7];
};

constexpr Glyph kGlyphs[] = {
    {'0', {0x0e, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0e}},
    {'1', {0x04, 0x0c, 0x04, 0x04, 0x04, 0x04, 0x0e}},
    {'2', {0x0e, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1f}},
    {'3', {0x1f, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0e}},
    {'4', {0x02, 0x06, 0x0a, 0x12, 0x1f, 0x02, 0x02}},
    {'5', {0x1f, 0x10, 0x1e, 0x01, 0x01, 0x11, 0x0e}},
    {'6', {0x06, 0x08, 0x10, 0x1e, 0x11, 0x11, 0x0e}},
    {'7', {0x1f, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0e, 0x11, 0x11, 0x0e, 0x11, 0x11, 0x0e}},
    {'9', {0x0e, 0x11, 0x11, 0x0f, 0x01, 0x02, 0x0c}},
    {'C', {0x0e, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0e}},
    {'R', {0x1e, 0x11, 0x11, 0x1e, 0x14, 0x12, 0x11}},
    {'S', {0x0f, 0x10, 0x10, 0x0e, 0x01, 0x01, 0x1e}},
    {'T', {0x1f, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'-', {0x00, 0x00, 0x00, 0x1f, 0x00, 0x00, 0x00}},
};

// Matching is exact: a lower-case 'c' finds nothing, and on null the caller skips that cell but
// still keeps its width.
const Glyph* glyphFor(char c) {
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

}  // namespace

Image numberPlateTexture(std::string_view text, int width, int height) {
  Image image(width, height);
  // The default height of 64 gives 4 pixels; `max` keeps a one-pixel border on plates lower than
  // 16.
  const int border = std::max(1, height / 16);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool edge = x < border || y < border || x >= width - border || y >= height - border;
      if (edge)
        image.set(x, y, 30, 30, 34);
      else
        image.set(x, y, 236, 234, 222);
    }
  // Each glyph cell is 5 × 7 dots and one dot of spacing, as large as the plate allows.
  const int count = int(text.size());
  // Returning here also keeps the division by 6 * count below from dividing by zero.
  if (count == 0) return image;
  // Seven characters on the default 256 × 64 plate, border 4: min(48 / 7, 240 / 42) = min(6, 5),
  // so a dot is 5 pixels wide.
  const int dot =
      std::max(1, std::min((height - 4 * border) / 7, (width - 4 * border) / (6 * count)));
  // The last character needs no gap after it, hence the - 1: seven characters at 5 pixels a dot
  // are 41 * 5 = 205 wide and start at x = 25.
  const int x0 = (width - (6 * count - 1) * dot) / 2;
  const int y0 = (height - 7 * dot) / 2;
  for (int i = 0; i < count; ++i) {
    const Glyph* g = glyphFor(text[size_t(i)]);
    if (!g) continue;
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        // Column 0 tests bit 4, the leftmost dot, and column 4 tests bit 0.
        if (!(g->rows[row] & (0x10 >> col))) continue;
        for (int dy = 0; dy < dot; ++dy)
          for (int dx = 0; dx < dot; ++dx)
            image.set(x0 + (6 * i + col) * dot + dx, y0 + row * dot + dy, 24, 26, 40);
      }
  }
  ++image.version;
  return image;
}

}  // namespace cs
