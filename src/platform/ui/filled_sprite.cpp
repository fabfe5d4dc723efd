/*
 * Draws the filled share of a sprite, either as a radial polygon or as a cut-down rectangle.
 */
#include "platform/ui/filled_sprite.h"

#include <algorithm>

#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_shapes.h"

namespace cs {

void FilledSprite::setFillAmount(float amount) {
  m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void FilledSprite::draw(UiDrawContext& ctx) {
  if (m_fillAmount <= 0.0f) return;
  UiPainter p(ctx.builder(), *this);
  const UiRect full = contentRect();
  const Image* img = image().get();
  if (m_method == Method::Radial360) {
    // The outline covers only the swept part, while the full rectangle is passed along so the
    // image keeps its place as the sweep changes.
    const std::vector<Vec2> fan = radialFillOutline(full, m_fillAmount, !m_reversed);
    p.polygon(img, fan, full, uvRect(), color());
    return;
  }
  // A bar: the filled part of the rectangle, showing the matching part of the image.
  UiRect part = full;
  // One edge stays fixed and the other moves: a width of 200 at 0.25 leaves 50, measured from the
  // left, or from the right when reversed.
  if (m_method == Method::Horizontal) {
    const float w = full.width() * m_fillAmount;
    if (m_reversed)
      part.min.x = full.max.x - w;
    else
      part.max.x = full.min.x + w;
  } else {
    const float h = full.height() * m_fillAmount;
    if (m_reversed)
      part.min.y = full.max.y - h;
    else
      part.max.y = full.min.y + h;
  }
  if (!img) {
    p.roundedRect(part, cornerRadius(), color());
    return;
  }
  // The texture is cropped with the bar instead of squeezed into it. The first corner pairs min x
  // with max y, the second max x with min y.
  const UiRect uv{uvInRect(full, uvRect(), {part.min.x, part.max.y}),
                  uvInRect(full, uvRect(), {part.max.x, part.min.y})};
  p.image(img, part, uv, color());
}

}  // namespace cs
