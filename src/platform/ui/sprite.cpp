/*
 * Draws an image tinted by the widget's colour, or a rounded rectangle when no image is set.
 */
#include "platform/ui/sprite.h"

#include <algorithm>

#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_painter.h"

namespace cs {

UiRect Sprite::contentRect() const {
  const UiRect r = rect();
  if (!m_preserveAspect || !m_image || m_image->width <= 0 || m_image->height <= 0) return r;
  // The aspect is that of the part shown by the texture rectangle. A whole 200x100 image has
  // aspect 2, so a 300x100 rectangle (aspect 3) is narrowed to 200x100.
  const float imageAspect =
      (static_cast<float>(m_image->width) * std::max(m_uvRect.width(), 1e-6f)) /
      (static_cast<float>(m_image->height) * std::max(m_uvRect.height(), 1e-6f));
  Vec2 size = r.size();
  if (size.x / std::max(size.y, 1e-6f) > imageAspect)
    size.x = size.y * imageAspect;
  else
    size.y = size.x / imageAspect;
  const Vec2 c = r.center();
  return {c - size * 0.5f, c + size * 0.5f};
}

void Sprite::draw(UiDrawContext& ctx) {
  UiPainter p(ctx.builder(), *this);
  if (m_image)
    p.image(m_image.get(), contentRect(), m_uvRect, color());
  else
    p.roundedRect(rect(), m_cornerRadius, color());
}

}  // namespace cs
