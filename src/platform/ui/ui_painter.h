#pragma once

#include <span>

#include "platform/core/math.h"
#include "platform/ui/ui_affine.h"
#include "platform/ui/ui_draw_builder.h"
#include "platform/ui/ui_rect.h"

namespace cs {

struct Image;
class Widget;

/// Draws shapes given in a widget's own space (design pixels, y up) onto the window, with the
/// widget's placement and effective alpha applied. Edges are smoothed over one window pixel.
class UiPainter {
 public:
  UiPainter(UiDrawBuilder& builder, const UiAffine& toWindow, float alpha);
  /// For `widget` as placed by the last layout pass.
  UiPainter(UiDrawBuilder& builder, const Widget& widget);

  /// A filled rounded rectangle shading from `top` to `bottom`; `radius` in design pixels.
  void roundedRect(const UiRect& rect, float radius, const Color& top, const Color& bottom);
  void roundedRect(const UiRect& rect, float radius, const Color& color) {
    roundedRect(rect, radius, color, color);
  }
  /// An outline `width` design pixels thick along the inside of the rounded rectangle.
  void roundedBorder(const UiRect& rect, float radius, float width, const Color& color);
  /// A soft drop shadow: the rounded rectangle moved by `offset`, blurred over `softness`.
  void shadow(const UiRect& rect, float radius, float softness, Vec2 offset, const Color& color);
  /// `uvRect` of `image` (null: plain colour) stretched over `rect`.
  void image(const Image* image, const UiRect& rect, const UiRect& uvRect, const Color& color,
             bool alphaTexture = false);
  /// A fan polygon of points in widget space, textured as if `image` covered `rect`.
  void polygon(const Image* image, std::span<const Vec2> points, const UiRect& rect,
               const UiRect& uvRect, const Color& color);

  Vec2 toWindow(Vec2 local) const { return m_toWindow.apply(local); }
  float alpha() const { return m_alpha; }
  /// Window pixels per design pixel along this widget's axes (canvas scale times its own scale).
  float pixelScale() const { return m_pixelScale; }
  UiDrawBuilder& builder() { return m_builder; }

 private:
  std::vector<Vec2> outline(const UiRect& rect, float radius) const;

  UiDrawBuilder& m_builder;
  UiAffine m_toWindow;
  float m_alpha;
  float m_pixelScale;
};

}  // namespace cs
