/*
 * Paints a panel from back to front, shadow, fill, then border, so that each layer lies over the
 * one before.
 */
#include "platform/ui/panel.h"

#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_theme.h"

namespace cs {

void Panel::draw(UiDrawContext& ctx) {
  UiPainter p(ctx.builder(), *this);
  // The shadow's colour is faded by the fill's alpha, so a see-through panel does not keep a
  // full-strength shadow.
  if (m_style.shadow)
    p.shadow(rect(), m_style.cornerRadius, m_style.shadowSoftness, m_style.shadowOffset,
             fade(m_style.shadowColor, color().a));
  p.roundedRect(rect(), m_style.cornerRadius, lighten(color(), m_style.sheen), color());
  if (m_style.borderWidth > 0.0f)
    p.roundedBorder(rect(), m_style.cornerRadius, m_style.borderWidth, m_style.borderColor);
}

}  // namespace cs
