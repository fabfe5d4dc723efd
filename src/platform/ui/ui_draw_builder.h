#pragma once

#include <cstdint>
#include <span>

#include "platform/core/math.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_rect.h"

namespace cs {

struct Image;

/// Appends triangles to a `UiDrawList`, opening a new batch only when the texture, the texture
/// kind or the clip rectangle changes, so that consecutive widgets of one kind share a batch. All
/// coordinates are window pixels (origin top left, y down).
class UiDrawBuilder {
 public:
  explicit UiDrawBuilder(UiDrawList& list) : m_list(list) {}

  /// Clip rectangle (window pixels) for what follows; `nullptr` draws unclipped.
  void setClip(const UiRect* clip);

  /// A textured quad; corners in order (a triangle fan), each with its texture coordinate.
  void quad(const Image* texture, bool alphaTexture, const Vec2 (&corners)[4], const Vec2 (&uvs)[4],
            const Color& color);
  /// A textured convex polygon (a fan from the first point), no edge smoothing.
  void polygon(const Image* texture, bool alphaTexture, std::span<const Vec2> points,
               std::span<const Vec2> uvs, const Color& color);
  /// A plain-colour convex polygon with anti-aliased edges: the edge fades to transparent over
  /// `feather` pixels centred on the outline (1 for crisp shapes; larger for soft shadows).
  /// `colors` holds one colour per point, or a single colour for all.
  void fillConvex(std::span<const Vec2> points, std::span<const Color> colors,
                  float feather = 1.0f);
  /// A plain-colour outline along the inside of a closed convex path, `width` pixels thick,
  /// anti-aliased on both sides.
  void strokeInside(std::span<const Vec2> points, float width, const Color& color,
                    float feather = 1.0f);

  UiDrawList& list() { return m_list; }

 private:
  void use(const Image* texture, bool alphaTexture);
  uint32_t vertex(Vec2 position, Vec2 uv, const Color& color);
  void triangle(uint32_t a, uint32_t b, uint32_t c);

  UiDrawList& m_list;
  Vec4 m_clip{0.0f, 0.0f, -1.0f, -1.0f};
};

}  // namespace cs
