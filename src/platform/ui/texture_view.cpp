/*
 * Draws a picture into the widget's rectangle: Contain shrinks the target rectangle, Cover narrows
 * the texture coordinates and Stretch leaves both whole. A missing or zero-sized texture draws
 * nothing.
 */
#include "platform/ui/texture_view.h"

#include <algorithm>
#include <utility>

#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_painter.h"

namespace cs {

void TextureView::draw(UiDrawContext& ctx) {
  if (!m_texture || m_texture->width <= 0 || m_texture->height <= 0) return;
  UiRect r = rect();
  UiRect uv{{0.0f, 0.0f}, {1.0f, 1.0f}};
  const float imageAspect =
      static_cast<float>(m_texture->width) / static_cast<float>(m_texture->height);
  const float rectAspect = r.width() / std::max(r.height(), 1e-6f);
  if (m_fit == Fit::Contain) {
    Vec2 size = r.size();
    if (rectAspect > imageAspect)
      size.x = size.y * imageAspect;
    else
      size.y = size.x / imageAspect;
    r = {r.center() - size * 0.5f, r.center() + size * 0.5f};
  } else if (m_fit == Fit::Cover) {
    // Crop the texture coordinates symmetrically along the overflowing axis.
    if (rectAspect > imageAspect) {
      // A square picture in a 200x100 rectangle keeps 1 / 2 of its height, so v runs from 0.25 to
      // 0.75.
      const float keep = imageAspect / rectAspect;
      uv.min.y = (1.0f - keep) * 0.5f;
      uv.max.y = 1.0f - uv.min.y;
    } else {
      const float keep = rectAspect / imageAspect;
      uv.min.x = (1.0f - keep) * 0.5f;
      uv.max.x = 1.0f - uv.min.x;
    }
  }
  // Swapping the ends after the crop mirrors just the visible part, and the symmetric crop keeps
  // the same region in view.
  if (m_flipVertical) std::swap(uv.min.y, uv.max.y);
  if (m_flipHorizontal) std::swap(uv.min.x, uv.max.x);
  UiPainter(ctx.builder(), *this).image(m_texture.get(), r, uv, color());
}

}  // namespace cs
