/*
 * Generates meshes by laying out vertices with their normals and uvs, then letting `MeshBuilder`
 * join them into triangles. Because the builder turns each triangle towards its normals, a
 * generator may run its rows in either direction, but its normals have to be right. Round shapes
 * repeat their first column of vertices at the end, so that the texture coordinate can reach its
 * full value there instead of jumping back to 0.
 */
#include "platform/render/mesh_primitives.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/mesh_builder.h"

namespace cs::primitives {

namespace {

struct Face {
  Vec3 normal, u, v;  ///< u × v = normal, so u then v turn counter-clockwise seen from outside
};

constexpr std::array<Face, 6> kFaces{{
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
}};

// Picks the half extent that belongs to an axis-aligned unit axis. Taking the absolute value makes
// -X and +X both give `half.x`.
float along(const Vec3& axis, const Vec3& half) {
  return std::abs(glm::dot(axis, half));
}

/// Grid coordinates across one axis of a rounded face: flat in the middle, then a band that
/// walks the rounding in equal angles (tan spacing), so the curve gets even facets.
std::vector<float> roundedCoords(float halfExtent, float radius, int segments) {
  std::vector<float> out;
  // For a half extent of 1, radius 0.25 and 2 segments, `inner` is 0.75 and the result is -1,
  // -0.854, -0.75, 0.75, 0.854, 1. That is 2 * (segments + 1) values in rising order. When the
  // radius equals the half extent, the two middle values meet at 0 and the flat strip has no
  // width.
  const float inner = halfExtent - radius;
  for (int i = segments; i >= 0; --i)
    out.push_back(-(inner + radius * std::tan(0.25f * kPi * float(i) / float(segments))));
  for (int i = 0; i <= segments; ++i)
    out.push_back(inner + radius * std::tan(0.25f * kPi * float(i) / float(segments)));
  return out;
}

}  // namespace

Mesh box(const Vec3& size) {
  Mesh mesh;
  MeshBuilder b(mesh);
  const Vec3 half = size * 0.5f;
  for (const Face& f : kFaces) {
    const Vec3 c = f.normal * along(f.normal, half);
    const Vec3 u = f.u * along(f.u, half), v = f.v * along(f.v, half);
    // Corners are not shared between faces: each face adds its own four vertices, 24 in all, since
    // a shared one could hold only one of the normals that meet there.
    const uint32_t first = b.vertex(c - u - v, f.normal, {0, 0});
    b.vertex(c + u - v, f.normal, {1, 0});
    b.vertex(c + u + v, f.normal, {1, 1});
    b.vertex(c - u + v, f.normal, {0, 1});
    b.quad(first, first + 1, first + 2, first + 3);
  }
  return mesh;
}

Mesh roundedBox(const Vec3& size, float radius, int segments) {
  const Vec3 half = size * 0.5f;
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  segments = std::max(segments, 1);
  // Without a radius, `p` and `core` below would be the same point and there would be no direction
  // to normalize, so the sharp box takes over.
  if (radius <= 0.0f) return box(size);
  Mesh mesh;
  MeshBuilder b(mesh);
  const Vec3 inner = half - Vec3(radius);
  for (const Face& f : kFaces) {
    const float hu = along(f.u, half), hv = along(f.v, half), hn = along(f.normal, half);
    const std::vector<float> us = roundedCoords(hu, radius, segments);
    const std::vector<float> vs = roundedCoords(hv, radius, segments);
    const auto first = uint32_t(mesh.positions.size());
    for (float v : vs) {
      for (float u : us) {
        const Vec3 p = f.normal * hn + f.u * u + f.v * v;
        // `core` is the nearest point of the inner box, and the surface lies `radius` away from
        // it. In the flat middle the two differ only along the face axis, so the normal is the
        // face's own; along edges two axes differ, at corners three. With half extents of 1 and
        // radius 0.25, the point (1, 0.854, 0) has core (0.75, 0.75, 0), which tilts the normal by
        // 22.5 degrees.
        const Vec3 core = glm::clamp(p, -inner, inner);
        const Vec3 n = glm::normalize(p - core);
        // The uvs come from the flat grid position, not the rounded one, which keeps the
        // projection planar up to the face's border.
        b.vertex(core + n * radius, n, {0.5f + 0.5f * u / hu, 0.5f + 0.5f * v / hv});
      }
    }
    b.grid(first, int(us.size()) - 1, int(vs.size()) - 1);
  }
  return mesh;
}

Mesh cylinder(float radius, float height, int segments, bool caps) {
  Mesh mesh;
  MeshBuilder b(mesh);
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  const auto first = uint32_t(mesh.positions.size());
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i <= segments; ++i) {
      const float t = float(i) / float(segments), a = t * 2.0f * kPi;
      const Vec3 n(std::cos(a), 0.0f, std::sin(a));
      b.vertex(n * radius + Vec3(0, row ? h : -h, 0), n, {t, float(row)});
    }
  }
  b.grid(first, segments, 1);
  if (caps) {
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 n(0, side, 0);
      // Caps need vertices of their own because their normals point along Y while the wall's point
      // outwards. The rim holds segments + 1 vertices after the centre, so with 3 segments the
      // last triangle uses centre + 3 and centre + 4.
      const uint32_t centre = b.vertex(n * h, n, {0.5f, 0.5f});
      for (int i = 0; i <= segments; ++i) {
        const float a = float(i) / float(segments) * 2.0f * kPi;
        const Vec2 d(std::cos(a), std::sin(a));
        b.vertex(Vec3(d.x * radius, side * h, d.y * radius), n, Vec2(0.5f) + d * 0.5f);
      }
      for (int i = 0; i < segments; ++i)
        b.triangle(centre, centre + 1 + uint32_t(i), centre + 2 + uint32_t(i));
    }
  }
  return mesh;
}

Mesh plane(const Vec2& size, int subdivisions, float uvTile) {
  Mesh mesh;
  MeshBuilder b(mesh);
  subdivisions = std::max(subdivisions, 1);
  for (int z = 0; z <= subdivisions; ++z) {
    for (int x = 0; x <= subdivisions; ++x) {
      const Vec2 t(float(x) / float(subdivisions), float(z) / float(subdivisions));
      // With a width of 4 and 2 subdivisions, x takes the values -2, 0 and 2.
      b.vertex(Vec3((t.x - 0.5f) * size.x, 0.0f, (t.y - 0.5f) * size.y), Vec3(0, 1, 0), t * uvTile);
    }
  }
  b.grid(0, subdivisions, subdivisions);
  return mesh;
}

Mesh sphere(float radius, int segments, int rings) {
  Mesh mesh;
  MeshBuilder b(mesh);
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  for (int r = 0; r <= rings; ++r) {
    const float v = float(r) / float(rings), polar = v * kPi;
    for (int s = 0; s <= segments; ++s) {
      const float u = float(s) / float(segments), a = u * 2.0f * kPi;
      // The minus sign starts the rows at the bottom pole, so v rises with height. At a pole the
      // whole row gathers at one point, each vertex keeping its own u.
      const Vec3 n(std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a));
      b.vertex(n * radius, n, {u, v});
    }
  }
  b.grid(0, segments, rings);
  return mesh;
}

Mesh lathe(const std::vector<LathePoint>& profile, int segments, float uRepeat) {
  Mesh mesh;
  // A strip needs two profile points; fewer give an empty mesh.
  if (profile.size() < 2) return mesh;
  segments = std::max(segments, 3);
  MeshBuilder b(mesh);
  for (int s = 0; s <= segments; ++s) {
    const float t = float(s) / float(segments), a = t * 2.0f * kPi;
    const float c = std::cos(a), sn = std::sin(a);
    for (const LathePoint& p : profile) {
      // The radial part of the profile normal turns by the same angle as the position. It need not
      // have unit length, but it must not be zero.
      const Vec3 n = glm::normalize(Vec3(p.normal.x, p.normal.y * c, p.normal.y * sn));
      b.vertex(Vec3(p.x, p.r * c, p.r * sn), n, {t * uRepeat, p.v});
    }
  }
  // The grid runs along the profile (columns) and round the axis (rows).
  b.grid(0, int(profile.size()) - 1, segments);
  return mesh;
}

}  // namespace cs::primitives
