#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/font.h"

namespace cs {

/// The code points of a UTF-8 string; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

/// Text broken into lines and placed with the font's advances and kerning, at one pixel size.
/// Positions are pixels: x from the start of the line, lines stacked `lineHeight` apart.
struct TextLayout {
  struct Glyph {
    int glyph = 0;   ///< the font's glyph index
    float x = 0.0f;  ///< pen position on the line
    int line = 0;
  };
  struct Line {
    float width = 0.0f;  ///< up to the end of the last visible glyph (trailing blanks excluded)
  };
  std::vector<Glyph> glyphs;  ///< visible glyphs only (blanks move the pen and are left out)
  std::vector<Line> lines;
  float ascent = 0.0f;
  float descent = 0.0f;
  float lineHeight = 0.0f;

  float width() const;
  /// From the top of the first line to the bottom of the last.
  float height() const;
};

/// Lays `text` out at `pixelSize`. With `maxWidth` > 0 lines wrap at spaces (a word longer than a
/// line is broken between characters); "\n" always starts a new line. `lineSpacing` scales the
/// distance between baselines.
TextLayout layoutText(const Font& font, float pixelSize, std::string_view text,
                      float maxWidth = 0.0f, float lineSpacing = 1.0f);

}  // namespace cs
