#include "platform/render/wheel_meshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_primitives.h"

namespace cs::primitives {

namespace {

/// A point of a profile in the (axial x, radius) half plane with its normal there.
struct ProfilePoint {
  float x, r;
  Vec2 normal;  ///< (axial, radial)
  float v;      ///< texture coordinate across the profile
};

/// Sweeps a profile once around the X axis.
void revolve(MeshBuilder& b, Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments,
             float uRepeat) {
  const auto first = uint32_t(mesh.positions.size());
  for (int s = 0; s <= segments; ++s) {
    const float t = float(s) / float(segments), a = t * 2.0f * kPi;
    const float c = std::cos(a), sn = std::sin(a);
    for (const ProfilePoint& p : profile) {
      const Vec3 n = glm::normalize(Vec3(p.normal.x, p.normal.y * c, p.normal.y * sn));
      b.vertex(Vec3(p.x, p.r * c, p.r * sn), n, {t * uRepeat, p.v});
    }
  }
  // The grid runs along the profile (columns) and around (rows).
  b.grid(first, int(profile.size()) - 1, segments);
}

/// A flat ring facing -X (or +X) between two radii at axial position x.
void annulus(MeshBuilder& b, Mesh& mesh, float x, float r0, float r1, float facing, int segments) {
  const Vec2 n(facing, 0.0f);
  revolve(b, mesh, {{x, r0, n, 0.0f}, {x, r1, n, 1.0f}}, segments, 1.0f);
}

}  // namespace

Mesh tyre(const TyreShape& shape) {
  Mesh mesh;
  MeshBuilder b(mesh);
  const float w = shape.width * 0.5f;
  const float s =
      std::min({shape.shoulderRadius, w * 0.9f, (shape.radius - shape.innerRadius) * 0.5f});
  const float bead = w * 0.82f;
  std::vector<ProfilePoint> profile;
  // Left sidewall from the bead up, bulging slightly outwards like an inflated tyre.
  const int wallSteps = 2;
  for (int i = 0; i <= wallSteps; ++i) {
    const float t = float(i) / float(wallSteps);
    const float r = shape.innerRadius + (shape.radius - s - shape.innerRadius) * t;
    const float x = -(bead + (w - bead) * std::sin(t * 0.5f * kPi));
    const Vec2 n = glm::normalize(Vec2(-1.0f, -0.35f * (1.0f - t)));
    profile.push_back({x, r, n, 0.3f * t * 0.8f});
  }
  // Left shoulder, tread, right shoulder.
  const int shoulderSteps = 2;
  for (int i = 1; i <= shoulderSteps; ++i) {
    const float a = kPi - 0.5f * kPi * float(i) / float(shoulderSteps);
    profile.push_back({-w + s + s * std::cos(a), shape.radius - s + s * std::sin(a),
                       Vec2(std::cos(a), std::sin(a)),
                       0.24f + 0.06f * float(i) / float(shoulderSteps)});
  }
  for (int i = 0; i < shoulderSteps; ++i) {
    const float a = 0.5f * kPi - 0.5f * kPi * float(i) / float(shoulderSteps);
    profile.push_back({w - s + s * std::cos(a), shape.radius - s + s * std::sin(a),
                       Vec2(std::cos(a), std::sin(a)),
                       0.7f + 0.06f * float(i) / float(shoulderSteps)});
  }
  for (int i = wallSteps; i >= 0; --i) {
    const float t = float(i) / float(wallSteps);
    const float r = shape.innerRadius + (shape.radius - s - shape.innerRadius) * t;
    const float x = bead + (w - bead) * std::sin(t * 0.5f * kPi);
    const Vec2 n = glm::normalize(Vec2(1.0f, -0.35f * (1.0f - t)));
    profile.push_back({x, r, n, 1.0f - 0.3f * t * 0.8f});
  }
  revolve(b, mesh, profile, std::max(shape.segments, 8), shape.treadRepeat);
  return mesh;
}

Mesh rim(const RimShape& shape) {
  Mesh mesh;
  MeshBuilder b(mesh);
  const int seg = std::max(shape.segments, 8);
  const float R = shape.radius, w = shape.width * 0.5f;
  const float face = -w;  // outer face of the lip
  const float barrel = R * 0.86f;

  b.beginSubmesh();
  // Lip: the polished outer ring, its rounded top edge, then the inside of the barrel.
  annulus(b, mesh, face, barrel, R, -1.0f, seg);
  revolve(
      b, mesh,
      {{face, R, glm::normalize(Vec2(-1, 1)), 0.0f}, {face + 0.012f, R + 0.006f, Vec2(0, 1), 1.0f}},
      seg, 1.0f);
  revolve(b, mesh, {{face, barrel, Vec2(0, -1), 0.0f}, {w, barrel, Vec2(0, -1), 1.0f}}, seg, 1.0f);

  // Hub: a short drum in the middle, sunk by the dish, with a flat cap.
  const float hubX = face + shape.dish;
  const float hubR = R * 0.24f;
  revolve(b, mesh, {{hubX, hubR, Vec2(0, 1), 0.0f}, {hubX + 0.05f, hubR, Vec2(0, 1), 1.0f}}, seg,
          1.0f);
  annulus(b, mesh, hubX, 0.0f, hubR, -1.0f, seg);

  // Spokes run from the hub to the lip, leaning outwards so the wheel looks dished.
  const float inner = hubR * 0.8f, outer = barrel * 1.02f;
  const float length = outer - inner;
  const float lean = std::atan2(shape.dish * 0.8f, length);
  for (int i = 0; i < std::max(shape.spokes, 1); ++i) {
    const float a = 2.0f * kPi * float(i) / float(std::max(shape.spokes, 1));
    Mat4 m = glm::rotate(Mat4(1.0f), a, Vec3(1, 0, 0));
    m = glm::translate(m, Vec3(hubX - shape.dish * 0.4f + 0.012f, inner + length * 0.5f, 0.0f));
    m = glm::rotate(m, lean, Vec3(0, 0, 1));
    const Mesh spoke = box(Vec3(0.03f, length, shape.spokeWidth));
    const auto base = uint32_t(mesh.positions.size());
    const glm::mat3 nm(m);
    for (std::size_t v = 0; v < spoke.positions.size(); ++v)
      b.vertex(Vec3(m * Vec4(spoke.positions[v], 1.0f)), glm::normalize(nm * spoke.normals[v]),
               spoke.uvs[v]);
    for (std::size_t t = 0; t + 2 < spoke.indices.size(); t += 3)
      b.triangle(base + spoke.indices[t], base + spoke.indices[t + 1], base + spoke.indices[t + 2]);
  }
  b.endSubmesh();

  // Back plate: keeps the gaps between the spokes dark instead of showing the scene behind.
  b.beginSubmesh();
  annulus(b, mesh, w * 0.2f, 0.0f, barrel, -1.0f, seg);
  b.endSubmesh();
  return mesh;
}

}  // namespace cs::primitives
