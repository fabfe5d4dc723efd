#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "cars/tire_sizes.h"
#include "cars/wheel_models.h"
#include "platform/render/mesh_primitives.h"

namespace cs {
namespace {

// The unit tyre, metres: every size keeps the outer radius and width and moves the bead.
constexpr float kTireRadius = 0.33f;
constexpr float kTireWidth = 0.225f;
// The tread's shoulders round off with this radius at most.
constexpr float kShoulder = 0.04f;
// Two grooves round the tread, this deep and wide, at this share of the half tread out.
constexpr float kGrooveDepth = 0.007f;
constexpr float kGrooveWidth = 0.012f;
constexpr float kGrooveAt = 0.42f;
// Steps round the wheel: enough for a round silhouette at garage distance.
constexpr int kSegments = 40;
constexpr float kTreadRepeat = 20.0f;
constexpr size_t kWallPoints = 6;
constexpr int kShoulderSteps = 3;

/// The profile from the outer bead (x < 0, the face a left wheel shows) over the tread to the
/// inner bead, as (x, r) points; the normals come from the neighbours.
std::vector<Vec2> profilePoints(float bead) {
  const float w = 0.5f * kTireWidth;
  const float h = kTireRadius - bead;
  const float s = std::min(kShoulder, 0.4f * h);
  std::vector<Vec2> half;  // the outer half, bead to the tread's middle
  // Sidewall: tucked in at the bead, bulging widest a little below the middle, as an inflated
  // tyre does, then curving into the shoulder.
  const float wall[kWallPoints][2] = {{0.0f, 0.8f}, {0.12f, 0.9f},  {0.3f, 0.97f},
                                      {0.5f, 1.0f}, {0.68f, 0.99f}, {0.8f, 0.965f}};
  for (const auto& p : wall) half.push_back({-w * p[1], bead + (h - s) * p[0] / 0.8f});
  const Vec2 centre(-w + s, kTireRadius - s);
  for (int i = 1; i <= kShoulderSteps; ++i) {
    const float a = kPi - 0.5f * kPi * float(i) / float(kShoulderSteps);
    half.push_back(centre + s * Vec2(std::cos(a), std::sin(a)));
  }
  // The tread with its groove.
  const float g = -(w - s) * kGrooveAt;
  const float gw = 0.5f * kGrooveWidth;
  half.push_back({g - gw, kTireRadius});
  half.push_back({g - gw + 0.001f, kTireRadius - kGrooveDepth});
  half.push_back({g + gw - 0.001f, kTireRadius - kGrooveDepth});
  half.push_back({g + gw, kTireRadius});
  std::vector<Vec2> out = half;
  out.push_back({0.0f, kTireRadius + 0.002f});  // a slight crown
  for (auto it = half.rbegin(); it != half.rend(); ++it) out.push_back({-it->x, it->y});
  return out;
}

}  // namespace

Mesh tireMesh(std::string_view sizeID) {
  const float bead = kRimRadius * rimScaleForTireSize(sizeID) - 0.004f;
  const std::vector<Vec2> points = profilePoints(bead);
  std::vector<primitives::LathePoint> profile;
  profile.reserve(points.size());
  // v runs across the profile by arc length, so the tread band (v 0.3..0.7 of the tread
  // texture) stretches over the tread and the sidewalls take the plain rubber.
  std::vector<float> arc(points.size(), 0.0f);
  for (size_t i = 1; i < points.size(); ++i)
    arc[i] = arc[i - 1] + glm::length(points[i] - points[i - 1]);
  const size_t last = points.size() - 1;
  // The tread starts where the outer shoulder ends and stops where the inner one begins.
  const size_t treadFrom = kWallPoints + size_t(kShoulderSteps) - 1, treadTo = last - treadFrom;
  const auto along = [&](size_t i, size_t from, size_t to, float v0, float v1) {
    return v0 + (v1 - v0) * (arc[i] - arc[from]) / std::max(arc[to] - arc[from], 1e-6f);
  };
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 tangent = points[std::min(i + 1, last)] - points[i > 0 ? i - 1 : 0];
    // Along the profile (+x over the tread), the outward normal is the tangent turned left.
    const Vec2 normal = glm::normalize(Vec2(-tangent.y, tangent.x));
    const float v = i <= treadFrom ? along(i, 0, treadFrom, 0.0f, 0.3f)
                    : i <= treadTo ? along(i, treadFrom, treadTo, 0.3f, 0.7f)
                                   : along(i, treadTo, last, 0.7f, 1.0f);
    profile.push_back({points[i].x, points[i].y, normal, v});
  }
  return primitives::lathe(profile, kSegments, kTreadRepeat);
}

Mesh tireMeshFar(std::string_view sizeID) {
  const float bead = kRimRadius * rimScaleForTireSize(sizeID) - 0.004f;
  const float w = 0.5f * kTireWidth;
  using primitives::LathePoint;
  const float mid = 0.5f * (bead + kTireRadius);
  return primitives::lathe({{-0.8f * w, bead, {-1.0f, 0.0f}, 0.0f},
                            {-w, mid, {-1.0f, 0.1f}, 0.15f},
                            {-0.75f * w, kTireRadius, glm::normalize(Vec2(-0.5f, 1.0f)), 0.3f},
                            {0.75f * w, kTireRadius, glm::normalize(Vec2(0.5f, 1.0f)), 0.7f},
                            {w, mid, {1.0f, 0.1f}, 0.85f},
                            {0.8f * w, bead, {1.0f, 0.0f}, 1.0f}},
                           16, kTreadRepeat);
}

Mesh rimMeshFar() {
  using primitives::LathePoint;
  constexpr float kFace = -0.1f;
  Mesh mesh = primitives::lathe({{kFace + 0.015f, 0.8f * kRimRadius, {-1.0f, 0.0f}, 0.0f},
                                 {kFace, kRimRadius, {-0.7f, 0.7f}, 1.0f}},
                                16);
  mesh.append(primitives::lathe({{kFace + 0.04f, 0.0f, {-1.0f, 0.0f}, 0.0f},
                                 {kFace + 0.015f, 0.8f * kRimRadius, {-1.0f, 0.0f}, 1.0f}},
                                16),
              Mat4(1.0f));
  return mesh;
}

}  // namespace cs
