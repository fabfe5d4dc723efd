/*
 * Converts UTF-8 to code points and places them on lines with the font's advances and kerning.
 * layoutText collects characters in a pending line, and its flush step moves a finished part of
 * that line into the result, carrying the remainder over to the next. Blanks stay in the pending
 * line, because they mark the break points, but produce no glyphs.
 */
#include "platform/ui/text_layout.h"

#include <algorithm>

namespace cs {

std::u32string decodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xe0) == 0xc0) {
      cp = b0 & 0x1f;
      extra = 1;
    } else if ((b0 & 0xf0) == 0xe0) {
      cp = b0 & 0x0f;
      extra = 2;
    } else if ((b0 & 0xf8) == 0xf0) {
      cp = b0 & 0x07;
      extra = 3;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    if (i + extra >= text.size()) {  // a sequence cut off by the end of the string
      out.push_back(U'\uFFFD');
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xc0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends as
      // 0x20AC.
      cp = (cp << 6) | (b & 0x3f);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Only the lead byte is skipped, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += 1 + extra;
  }
  return out;
}

float TextLayout::width() const {
  float w = 0.0f;
  for (const Line& l : lines) w = std::max(w, l.width);
  return w;
}

float TextLayout::height() const {
  if (lines.empty()) return 0.0f;
  // With ascent 12, descent 4 and line height 20, three lines measure 16 + 2 * 20 = 56.
  return ascent + descent + lineHeight * static_cast<float>(lines.size() - 1);
}

namespace {

bool isBlank(char32_t c) {
  return c == U' ' || c == U'\t';
}

// One line of code points placed from x = 0.
struct PlacedChar {
  char32_t cp;
  int glyph;
  float x;
  float right;  // x + advance
};

}  // namespace

TextLayout layoutText(const Font& font, float pixelSize, std::string_view text, float maxWidth,
                      float lineSpacing) {
  TextLayout out;
  const Font::Metrics m = font.metrics(pixelSize);
  out.ascent = m.ascent;
  out.descent = m.descent;
  out.lineHeight = m.lineHeight() * lineSpacing;
  const std::u32string cps = decodeUtf8(text);

  std::vector<PlacedChar> line;
  auto flush = [&](std::size_t count) {
    // Emits the first `count` characters of `line` as one line of the layout.
    const int lineIndex = static_cast<int>(out.lines.size());
    float width = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
      const PlacedChar& c = line[i];
      if (isBlank(c.cp)) continue;
      out.glyphs.push_back({c.glyph, c.x, lineIndex});
      width = std::max(width, c.right);
    }
    out.lines.push_back({width});
    // What is left (after the break) starts the next line at x = 0, without leading blanks.
    std::size_t next = count;
    while (next < line.size() && isBlank(line[next].cp)) ++next;
    std::vector<PlacedChar> rest(line.begin() + static_cast<std::ptrdiff_t>(next), line.end());
    if (!rest.empty()) {
      const float shift = rest.front().x;
      for (PlacedChar& c : rest) {
        c.x -= shift;
        c.right -= shift;
      }
    }
    line = std::move(rest);
  };

  // The extra pass at i == size flushes the last line. Empty text therefore yields one line of
  // width 0, and a final newline adds an empty line.
  for (std::size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i] == U'\n') {
      flush(line.size());
      continue;
    }
    const char32_t cp = cps[i] == U'\t' ? U' ' : cps[i];
    // Dropping the carriage return makes "\r\n" break just once.
    if (cp == U'\r') continue;
    const int g = font.glyphIndex(cp);
    float x = 0.0f;
    if (!line.empty()) x = line.back().right + font.kerning(line.back().glyph, g, pixelSize);
    line.push_back({cp, g, x, x + font.advance(g, pixelSize)});
    // A blank may overhang the limit without causing a break. A lone character stays even when it
    // is too wide, since breaking before it would only emit an empty line.
    if (maxWidth <= 0.0f || isBlank(cp) || line.back().right <= maxWidth || line.size() == 1)
      continue;
    // Over the width: break after the last blank, or before this character inside a long word.
    std::size_t breakAt = line.size() - 1;
    // With advances of 10, no kerning and a limit of 45, "ab cd" overflows at d, which ends at 50.
    // The search finds the blank and breaks at 3, so "ab" is emitted with width 20 and "cd" moves
    // left by 30 to start at 0.
    for (std::size_t k = line.size() - 1; k > 0; --k)
      if (isBlank(line[k - 1].cp)) {
        breakAt = k;
        break;
      }
    flush(breakAt);
  }
  return out;
}

}  // namespace cs
