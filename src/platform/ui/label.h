#pragma once

#include <string>

#include "platform/ui/font_library.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/widget.h"

namespace cs {

/// A line (or block) of text in the widget's colour, placed in its rectangle by the alignment.
/// Glyphs are rasterised at the on-screen pixel size, so text stays sharp at any window size.
/// An outline or a drop shadow keeps it readable over a busy 3D scene. See-through to the pointer.
class Label : public Widget {
 public:
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Middle, Bottom };
  struct Style {
    float fontSize = 22.0f;  ///< em size, design pixels
    FontWeight weight = FontWeight::Regular;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;         ///< break lines at the rectangle's width
    bool shrinkToFit = false;  ///< lower the size (down to `minFontSize`) until the text fits
    float minFontSize = 10.0f;
    float lineSpacing = 1.0f;
    float outlineWidth = 0.0f;  ///< design pixels; 0 for none
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    Vec2 shadowOffset{0.0f, 0.0f};  ///< design pixels (y up, so (1, -2) drops it down-right)
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.0f};  ///< transparent: no shadow
    bool operator==(const Style&) const = default;
  };

  Label() = default;
  explicit Label(std::string text) : m_text(std::move(text)) {}

  const std::string& text() const { return m_text; }
  void setText(std::string text) { m_text = std::move(text); }
  Style& style() { return m_style; }
  const Style& style() const { return m_style; }
  void setStyle(const Style& style) { m_style = style; }

  /// Size of the laid-out text in design pixels at a canvas scale (wrapping at `width` if the
  /// style wraps and `width` > 0); zero when the font is missing.
  Vec2 measure(const FontLibrary& fonts, float canvasScale = 1.0f, float width = 0.0f) const;

 protected:
  void draw(UiDrawContext& ctx) override;

 private:
  /// Lays out at the style's size (shrunk to fit when asked), cached until something changes.
  const TextLayout& shaped(const Font& font, float canvasScale, int& pixelSize) const;

  std::string m_text;
  Style m_style;
  mutable TextLayout m_layout;
  mutable std::string m_cachedText;
  mutable int m_cachedFontId = -1;
  mutable int m_cachedPixelSize = -1;
  mutable int m_cachedResultSize = -1;
  mutable Vec2 m_cachedBox{-1.0f};
  mutable Style m_cachedStyle;
};

}  // namespace cs
