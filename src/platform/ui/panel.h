#pragma once

#include "platform/ui/widget.h"

namespace cs {

/// A rounded, filled rectangle in the widget's colour, with an optional hairline border, a soft
/// drop shadow and a sheen (its top a little lighter than its bottom). Blocks the pointer.
class Panel : public Widget {
 public:
  struct Style {
    float cornerRadius = 16.0f;  ///< design pixels
    float borderWidth = 0.0f;    ///< design pixels; 0 for none
    Color borderColor{1.0f, 1.0f, 1.0f, 0.1f};
    bool shadow = false;
    float shadowSoftness = 22.0f;
    Vec2 shadowOffset{0.0f, -6.0f};
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    float sheen = 0.0f;  ///< 0..1: how much lighter the top edge is
  };

  Panel() { setRaycastTarget(true); }
  Style& style() { return m_style; }
  const Style& style() const { return m_style; }
  void setStyle(const Style& style) { m_style = style; }

 protected:
  void draw(UiDrawContext& ctx) override;

 private:
  Style m_style;
};

}  // namespace cs
