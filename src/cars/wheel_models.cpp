#include "cars/wheel_models.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "cars/auto_smooth_mesh.h"
#include "cars/car_mesh_parts.h"
#include "platform/render/mesh_primitives.h"

namespace cs {
namespace {

using car_mesh::quadFacing;

constexpr float kRimWidth = 0.2f;
constexpr float kFace = -0.5f * kRimWidth;  // x of the lip's outer face
constexpr int kSegments = 40;
constexpr float kSpokeDepth = 0.024f;  // axial thickness of a spoke

Vec3 polar(float x, float r, float angle) {
  return {x, r * std::cos(angle), r * std::sin(angle)};
}

/// Sweeps the profile (x, r) points round the axle; `outward` picks which way the surface faces
/// for each segment as a (dx, dr) direction in the profile plane.
void revolve(AutoSmoothMesh& m, const std::vector<Vec2>& profile, const std::vector<Vec2>& facing) {
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = 2.0f * kPi * float(s) / float(kSegments);
    const float a1 = 2.0f * kPi * float(s + 1) / float(kSegments);
    const float am = 0.5f * (a0 + a1);
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
      const Vec2 f = facing[i];
      quadFacing(m, polar(profile[i].x, profile[i].y, a0), polar(profile[i].x, profile[i].y, a1),
                 polar(profile[i + 1].x, profile[i + 1].y, a1),
                 polar(profile[i + 1].x, profile[i + 1].y, a0),
                 Vec3(f.x, f.y * std::cos(am), f.y * std::sin(am)));
    }
  }
}

struct SpokeShape {
  float angle;   ///< centre angle at the hub, radians
  float twist;   ///< radians added from hub to lip
  float r0, r1;  ///< radii where it starts and ends
  float w0, w1;  ///< tangential widths at the ends, metres
  float x0, x1;  ///< x of its front face at the ends
};

/// A spoke as a bent prism in four steps from the hub to the lip.
void spoke(AutoSmoothMesh& m, const SpokeShape& s) {
  constexpr int kSteps = 4;
  struct Section {
    Vec3 frontL, frontR, backL, backR;
    Vec3 radial;
  };
  std::vector<Section> sections;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = float(i) / float(kSteps);
    const float r = s.r0 + (s.r1 - s.r0) * t;
    const float a = s.angle + s.twist * t;
    const float half = 0.5f * (s.w0 + (s.w1 - s.w0) * t) / r;
    const float x = s.x0 + (s.x1 - s.x0) * t;
    sections.push_back({polar(x, r, a - half), polar(x, r, a + half),
                        polar(x + kSpokeDepth, r, a - half), polar(x + kSpokeDepth, r, a + half),
                        polar(0.0f, 1.0f, a)});
  }
  for (int i = 0; i < kSteps; ++i) {
    const Section& p = sections[i];
    const Section& q = sections[i + 1];
    const Vec3 side = glm::normalize(p.frontR - p.frontL);
    quadFacing(m, p.frontL, q.frontL, q.frontR, p.frontR, {-1, 0, 0});
    quadFacing(m, p.backL, q.backL, q.backR, p.backR, {1, 0, 0});
    quadFacing(m, p.frontL, q.frontL, q.backL, p.backL, -side);
    quadFacing(m, p.frontR, q.frontR, q.backR, p.backR, side);
  }
}

void lugNuts(AutoSmoothMesh& m, float x, float radius, int count) {
  const Mesh nut = primitives::cylinder(0.011f, 0.018f, 8, true);
  for (int i = 0; i < count; ++i) {
    const float a = 2.0f * kPi * (float(i) + 0.5f) / float(count);
    m.append(nut, car_mesh::placed(polar(x, radius, a), {0.0f, 0.0f, 90.0f}));
  }
}

}  // namespace

Mesh rimMesh(const RimDesign& d) {
  AutoSmoothMesh m(40.0f);
  m.setSubmesh(0);
  const float R = kRimRadius;
  const bool deepDish = d.style == "dish";
  const float barrel = R * (deepDish ? 0.8f : 0.86f);
  const float halfWidth = 0.5f * kRimWidth;
  // Lip: face ring, rounded edge, and the barrel inside.
  revolve(m, {{kFace, barrel}, {kFace, R}, {kFace + 0.012f, R + 0.007f}, {kFace + 0.02f, R}},
          {{-1, 0}, {-0.7f, 0.7f}, {0.3f, 1.0f}});
  revolve(m, {{kFace, barrel}, {halfWidth, barrel}}, {{0, -1}});
  // Hub drum and its face, sunk by the dish.
  // A hub sunk deeper than the deepest dish would pass through the brake disc behind it.
  const float hubX = kFace + std::min(d.dish, kDeepestRimDish);
  const float hubR = R * 0.25f;
  revolve(m, {{hubX, 0.0f}, {hubX, hubR}, {hubX + 0.05f, hubR}}, {{-1, 0}, {0, 1}});
  car_mesh::addDisc(m, {hubX - 0.006f, 0.0f, 0.0f}, {-1, 0, 0}, 0.35f * hubR, 0.006f, 12);
  lugNuts(m, hubX - 0.004f, 0.62f * hubR, d.style == "steel" ? 4 : 5);

  const float twist = d.twist * kDegToRad;
  const float r0 = hubR * 0.85f, r1 = barrel * 1.01f;
  const float x0 = hubX - 0.004f, x1 = kFace + 0.01f;
  const int n = std::max(d.spokes, 1);
  for (int i = 0; i < n; ++i) {
    const float a = 2.0f * kPi * float(i) / float(n);
    if (d.style == "split") {
      for (float offset : {-0.1f, 0.1f})
        spoke(m,
              {a + offset * 0.35f, offset * 0.65f, r0, r1, d.spokeWidth, d.spokeTipWidth, x0, x1});
    } else if (d.style == "mesh") {
      const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
      spoke(m, {a, sign * twist, r0, r1, d.spokeWidth, d.spokeTipWidth, x0 - 0.003f * sign, x1});
    } else if (d.style == "ysplit") {
      const float rm = r0 + 0.45f * (r1 - r0);
      const float xm = x0 + 0.45f * (x1 - x0);
      spoke(m, {a, 0.0f, r0, rm + 0.01f, d.spokeWidth, d.spokeWidth * 0.9f, x0, xm});
      for (float offset : {-0.17f, 0.17f})
        spoke(m, {a, offset, rm, r1, d.spokeTipWidth, d.spokeTipWidth, xm, x1});
    } else if (d.style == "steel") {
      // No spokes: a pressed disc with round holes, done once below.
      break;
    } else {
      spoke(m, {a, twist, r0, r1, d.spokeWidth, d.spokeTipWidth, x0, x1});
    }
  }
  if (d.style == "steel") {
    const float discX = hubX + 0.004f;
    revolve(m, {{discX, hubR}, {discX - 0.012f, 0.62f * barrel}, {discX, barrel}},
            {{-1, 0}, {-1, 0}});
    m.setSubmesh(1);
    for (int i = 0; i < n; ++i) {
      const float a = 2.0f * kPi * (float(i) + 0.5f) / float(n);
      car_mesh::addDisc(m, polar(discX - 0.011f, 0.7f * barrel, a) - Vec3(0.002f, 0, 0), {-1, 0, 0},
                        0.022f, 0.0f, 10);
    }
  }
  // The dark back plate that fills the gaps between the spokes.
  m.setSubmesh(1);
  // It stands behind the brake disc and caliper, which show between the spokes.
  revolve(m, {{halfWidth * 0.4f, 0.0f}, {halfWidth * 0.4f, barrel}}, {{-1, 0}});
  return m.build();
}

}  // namespace cs
