/*
 * Converts shapes from widget space to window pixels, multiplies their alpha by the widget's and
 * hands them to the shared UiDrawBuilder. Points pass through the full transform, whereas lengths
 * such as border width and shadow softness use a single averaged scale. Shapes that would be
 * invisible return before any geometry is built. Geometry is appended in call order, so a shadow
 * has to be drawn before the shape that covers it.
 */
#include "platform/ui/ui_painter.h"

#include <algorithm>
#include <vector>

#include "platform/ui/ui_shapes.h"
#include "platform/ui/widget.h"

namespace cs {

UiPainter::UiPainter(UiDrawBuilder& builder, const UiAffine& toWindow, float alpha)
    : m_builder(builder), m_toWindow(toWindow), m_alpha(alpha) {
  const Vec2 s = toWindow.axisScale();
  // Axis scales of 2 and 1 average to 1.5, so a border of 4 is 6 pixels thick on every side. The
  // floor keeps the scale positive for a widget shrunk to nothing.
  m_pixelScale = std::max(0.5f * (s.x + s.y), 1e-4f);
}

UiPainter::UiPainter(UiDrawBuilder& builder, const Widget& widget)
    : UiPainter(builder, widget.toWindow(), widget.effectiveAlpha()) {}

std::vector<Vec2> UiPainter::outline(const UiRect& rect, float radius) const {
  // The segment count is chosen from the radius in window pixels, so it follows the corner's size
  // on screen rather than its design size.
  std::vector<Vec2> pts = roundedRectOutline(rect, radius, cornerSegments(radius * m_pixelScale));
  for (Vec2& p : pts) p = m_toWindow.apply(p);
  return pts;
}

void UiPainter::roundedRect(const UiRect& rect, float radius, const Color& top,
                            const Color& bottom) {
  if (rect.empty() || (top.a <= 0.0f && bottom.a <= 0.0f) || m_alpha <= 0.0f) return;
  const std::vector<Vec2> local =
      roundedRectOutline(rect, radius, cornerSegments(radius * m_pixelScale));
  std::vector<Vec2> pts(local.size());
  std::vector<Color> cols(local.size());
  const float h = std::max(rect.height(), 1e-6f);
  for (std::size_t i = 0; i < local.size(); ++i) {
    pts[i] = m_toWindow.apply(local[i]);
    // The blend uses the untransformed y, so the gradient turns with the widget. In a rectangle 40
    // high, a point 10 above the bottom gets t = 0.25, a quarter of the way to `top`.
    Color c = lerp(bottom, top, std::clamp((local[i].y - rect.min.y) / h, 0.0f, 1.0f));
    c.a *= m_alpha;
    cols[i] = c;
  }
  m_builder.fillConvex(pts, cols, 1.0f);
}

void UiPainter::roundedBorder(const UiRect& rect, float radius, float width, const Color& color) {
  if (rect.empty() || color.a <= 0.0f || m_alpha <= 0.0f) return;
  Color c = color;
  c.a *= m_alpha;
  m_builder.strokeInside(outline(rect, radius), width * m_pixelScale, c, 1.0f);
}

void UiPainter::shadow(const UiRect& rect, float radius, float softness, Vec2 offset,
                       const Color& color) {
  if (rect.empty() || color.a <= 0.0f || m_alpha <= 0.0f) return;
  // The offset is applied before the transform, so it scales and rotates with the widget; with y
  // up, a negative y drops the shadow.
  UiRect r{rect.min + offset, rect.max + offset};
  Color c = color;
  c.a *= m_alpha;
  const Color one[1] = {c};
  // The shadow's fade is centred on the outline: it reaches half the softness beyond the shape.
  m_builder.fillConvex(outline(r, radius + softness * 0.25f), one, softness * m_pixelScale);
}

void UiPainter::image(const Image* img, const UiRect& rect, const UiRect& uvRect,
                      const Color& color, bool alphaTexture) {
  if (rect.empty() || color.a * m_alpha <= 0.0f) return;
  // Corners run top left, top right, bottom right, bottom left in widget space. The first has
  // max.y but pairs with uvRect.min, which keeps images upright because v grows downwards; both
  // arrays must keep the same order.
  const Vec2 corners[4] = {m_toWindow.apply({rect.min.x, rect.max.y}), m_toWindow.apply(rect.max),
                           m_toWindow.apply({rect.max.x, rect.min.y}), m_toWindow.apply(rect.min)};
  const Vec2 uvs[4] = {
      uvRect.min, {uvRect.max.x, uvRect.min.y}, uvRect.max, {uvRect.min.x, uvRect.max.y}};
  Color c = color;
  c.a *= m_alpha;
  m_builder.quad(img, alphaTexture, corners, uvs, c);
}

void UiPainter::polygon(const Image* img, std::span<const Vec2> points, const UiRect& rect,
                        const UiRect& uvRect, const Color& color) {
  if (points.size() < 3 || color.a * m_alpha <= 0.0f) return;
  std::vector<Vec2> pts(points.size());
  std::vector<Vec2> uvs(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    pts[i] = m_toWindow.apply(points[i]);
    // Texture coordinates need the original point, because `rect` is in widget space and pts[i] is
    // already in window pixels.
    uvs[i] = uvInRect(rect, uvRect, points[i]);
  }
  Color c = color;
  c.a *= m_alpha;
  m_builder.polygon(img, false, pts, uvs, c);
}

}  // namespace cs
