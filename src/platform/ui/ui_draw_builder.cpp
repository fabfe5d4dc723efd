#include "platform/ui/ui_draw_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace cs {
namespace {

// A miter longer than this (in units of the offset) is cut short, so that sharp corners of thin
// slivers (a radial fill near 0) do not throw spikes across the screen.
constexpr float kMaxMiter = 4.0f;

Color withAlpha(Color c, float alphaScale) {
  c.a *= alphaScale;
  return c;
}

// Outward offset directions (miter-scaled) of a closed convex outline, whatever its winding.
// Consecutive duplicate points must already be removed.
std::vector<Vec2> outwardOffsets(const std::vector<Vec2>& p) {
  const std::size_t n = p.size();
  float area = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2& a = p[i];
    const Vec2& b = p[(i + 1) % n];
    area += a.x * b.y - b.x * a.y;
  }
  // For a positive signed area the interior lies left of every edge, so (dy, -dx) points out.
  const float side = area >= 0.0f ? 1.0f : -1.0f;
  std::vector<Vec2> edgeNormals(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 d = p[(i + 1) % n] - p[i];
    const float len = glm::length(d);
    edgeNormals[i] = len > 0.0f ? Vec2(d.y, -d.x) * (side / len) : Vec2(0.0f);
  }
  std::vector<Vec2> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 n0 = edgeNormals[(i + n - 1) % n];
    const Vec2 n1 = edgeNormals[i];
    Vec2 m = n0 + n1;
    const float len = glm::length(m);
    if (len < 1e-6f) {
      out[i] = n1;
      continue;
    }
    m /= len;
    const float cosHalf = std::max(glm::dot(m, n1), 1.0f / kMaxMiter);
    out[i] = m / cosHalf;
  }
  return out;
}

// Drops points closer than a hundredth of a pixel to their predecessor (and a closing duplicate).
std::vector<Vec2> dedupe(std::span<const Vec2> points, std::span<const Color> colors,
                         std::vector<Color>& outColors) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  outColors.clear();
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!out.empty() && glm::distance(out.back(), points[i]) < 0.01f) continue;
    out.push_back(points[i]);
    outColors.push_back(colors.size() == points.size() ? colors[i] : colors[0]);
  }
  while (out.size() > 1 && glm::distance(out.back(), out.front()) < 0.01f) {
    out.pop_back();
    outColors.pop_back();
  }
  return out;
}

}  // namespace

void UiDrawBuilder::setClip(const UiRect* clip) {
  m_clip = clip ? Vec4(clip->min.x, clip->min.y, clip->width(), clip->height())
                : Vec4(0.0f, 0.0f, -1.0f, -1.0f);
}

void UiDrawBuilder::use(const Image* texture, bool alphaTexture) {
  if (!m_list.batches.empty()) {
    const UiBatch& last = m_list.batches.back();
    if (last.texture == texture && last.alphaTexture == alphaTexture && last.clip == m_clip) return;
  }
  UiBatch b;
  b.texture = texture;
  b.alphaTexture = alphaTexture;
  b.clip = m_clip;
  b.firstIndex = static_cast<uint32_t>(m_list.indices.size());
  m_list.batches.push_back(b);
}

uint32_t UiDrawBuilder::vertex(Vec2 position, Vec2 uv, const Color& color) {
  m_list.vertices.push_back({position, uv, color});
  return static_cast<uint32_t>(m_list.vertices.size() - 1);
}

void UiDrawBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
  m_list.indices.insert(m_list.indices.end(), {a, b, c});
  m_list.batches.back().indexCount += 3;
}

void UiDrawBuilder::quad(const Image* texture, bool alphaTexture, const Vec2 (&corners)[4],
                         const Vec2 (&uvs)[4], const Color& color) {
  polygon(texture, alphaTexture, corners, uvs, color);
}

void UiDrawBuilder::polygon(const Image* texture, bool alphaTexture, std::span<const Vec2> points,
                            std::span<const Vec2> uvs, const Color& color) {
  if (points.size() < 3 || color.a <= 0.0f) return;
  use(texture, alphaTexture);
  const uint32_t first = vertex(points[0], uvs[0], color);
  for (std::size_t i = 1; i < points.size(); ++i) vertex(points[i], uvs[i], color);
  for (uint32_t i = 1; i + 1 < points.size(); ++i) triangle(first, first + i, first + i + 1);
}

void UiDrawBuilder::fillConvex(std::span<const Vec2> points, std::span<const Color> colors,
                               float feather) {
  if (colors.empty()) return;
  std::vector<Color> cols;
  const std::vector<Vec2> p = dedupe(points, colors, cols);
  const std::size_t n = p.size();
  if (n < 3) return;
  if (std::all_of(cols.begin(), cols.end(), [](const Color& c) { return c.a <= 0.0f; })) return;
  use(nullptr, false);
  const std::vector<Vec2> off = outwardOffsets(p);
  const float half = feather * 0.5f;
  const uint32_t inner = static_cast<uint32_t>(m_list.vertices.size());
  for (std::size_t i = 0; i < n; ++i) vertex(p[i] - off[i] * half, Vec2(0.5f), cols[i]);
  const uint32_t outer = static_cast<uint32_t>(m_list.vertices.size());
  for (std::size_t i = 0; i < n; ++i)
    vertex(p[i] + off[i] * half, Vec2(0.5f), withAlpha(cols[i], 0));
  for (uint32_t i = 1; i + 1 < n; ++i) triangle(inner, inner + i, inner + i + 1);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t j = static_cast<uint32_t>((i + 1) % n);
    triangle(inner + i, outer + i, outer + j);
    triangle(inner + i, outer + j, inner + j);
  }
}

void UiDrawBuilder::strokeInside(std::span<const Vec2> points, float width, const Color& color,
                                 float feather) {
  if (width <= 0.0f || color.a <= 0.0f) return;
  const Color one[1] = {color};
  std::vector<Color> cols;
  const std::vector<Vec2> p = dedupe(points, one, cols);
  const std::size_t n = p.size();
  if (n < 3) return;
  use(nullptr, false);
  const std::vector<Vec2> off = outwardOffsets(p);
  // Loops of the ring from the outside in, as (offset along the outward direction, alpha scale).
  // The outline's ideal edges are at 0 and -width; each fades over `feather` centred on it. A line
  // thinner than the feather becomes one faded ridge instead of two fringes that cross.
  std::vector<std::pair<float, float>> loops;
  const float f = std::max(feather, 1e-3f);
  if (width >= f) {
    loops = {
        {f * 0.5f, 0.0f}, {-f * 0.5f, 1.0f}, {-width + f * 0.5f, 1.0f}, {-width - f * 0.5f, 0.0f}};
  } else {
    loops = {{f * 0.5f, 0.0f}, {-width * 0.5f, width / f}, {-width - f * 0.5f, 0.0f}};
  }
  const uint32_t base = static_cast<uint32_t>(m_list.vertices.size());
  for (const auto& [offset, alpha] : loops)
    for (std::size_t i = 0; i < n; ++i)
      vertex(p[i] + off[i] * offset, Vec2(0.5f), withAlpha(color, alpha));
  for (uint32_t l = 0; l + 1 < loops.size(); ++l) {
    const uint32_t a = base + l * static_cast<uint32_t>(n);
    const uint32_t b = a + static_cast<uint32_t>(n);
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t j = static_cast<uint32_t>((i + 1) % n);
      triangle(a + i, b + i, b + j);
      triangle(a + i, b + j, a + j);
    }
  }
}

}  // namespace cs
