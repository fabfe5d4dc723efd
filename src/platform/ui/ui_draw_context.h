#pragma once

#include "platform/ui/ui_draw_builder.h"
#include "platform/ui/ui_theme.h"

namespace cs {

class FontLibrary;
class GlyphAtlas;
class Widget;

/// What a widget draws with during one frame's draw pass.
class UiDrawContext {
 public:
  UiDrawContext(UiDrawBuilder& builder, const UiTheme& theme, const FontLibrary* fonts,
                GlyphAtlas& atlas, const Widget* focused)
      : m_builder(builder), m_theme(theme), m_fonts(fonts), m_atlas(atlas), m_focused(focused) {}

  UiDrawBuilder& builder() { return m_builder; }
  const UiTheme& theme() const { return m_theme; }
  /// Null when no fonts are available.
  const FontLibrary* fonts() const { return m_fonts; }
  GlyphAtlas& atlas() { return m_atlas; }
  /// The widget that has keyboard and gamepad focus (drawn with a focus ring), or null.
  const Widget* focused() const { return m_focused; }

 private:
  UiDrawBuilder& m_builder;
  const UiTheme& m_theme;
  const FontLibrary* m_fonts;
  GlyphAtlas& m_atlas;
  const Widget* m_focused;
};

}  // namespace cs
