/*
 * Draws a button as an image or a painted shape, according to its disabled, held or normal state.
 */
#include "platform/ui/button.h"

#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_theme.h"

namespace cs {

void Button::draw(UiDrawContext& ctx) {
  UiPainter p(ctx.builder(), *this);
  // Disabled wins over held, so a button disabled during a press does not look pressed.
  const bool disabled = !interactable();
  const bool down = !disabled && held();
  const Color c = disabled ? m_style.disabledColor : down ? m_style.pressedColor : color();
  const UiRect r = rect();
  const std::shared_ptr<const Image>& stateImage = disabled ? m_style.disabledImage
                                                   : down   ? m_style.pressedImage
                                                            : m_style.normalImage;
  // This stays null only when the normal image is missing too, and then the shape is painted.
  const Image* img = stateImage ? stateImage.get() : m_style.normalImage.get();
  if (img) {
    p.image(img, r, {{0.0f, 0.0f}, {1.0f, 1.0f}}, c);
  } else {
    // The shadow goes away while held, and its alpha follows the fill: 0.45 becomes 0.405 at a
    // fill alpha of 0.9.
    if (m_style.shadow && !down)
      p.shadow(r, m_style.cornerRadius, 10.0f, {0.0f, -3.0f}, {0.0f, 0.0f, 0.0f, 0.45f * c.a});
    // Pressed, the sheen flips to the bottom: the button reads as pushed in.
    const Color top = down ? c : lighten(c, m_style.sheen);
    const Color bottom = down ? lighten(c, m_style.sheen * 0.5f) : c;
    p.roundedRect(r, m_style.cornerRadius, top, bottom);
  }
  // The ring lies 4 outside the button, so its radius grows by 4 as well to keep the corners
  // concentric.
  if (ctx.focused() == this)
    p.roundedBorder(r.inset(-4.0f), m_style.cornerRadius + 4.0f, 2.5f, m_style.focusColor);
}

}  // namespace cs
