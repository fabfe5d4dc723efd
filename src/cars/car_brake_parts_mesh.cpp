#include <cmath>

#include "cars/auto_smooth_mesh.h"
#include "cars/car_mesh_parts.h"
#include "platform/render/mesh_primitives.h"

namespace cs::car_mesh {
namespace {

// The brake parts of the unit wheel (radius 0.33 m), metres. They stay inside the smallest rim
// (size "070") and inboard of every rim's hub and spokes: the deepest dish the rims are built
// with (`kDeepestRimDish`) at the largest rim size still turns clear of the disc's face and the
// caliper's outer side, so no spoke ever passes through them.
constexpr float kDiskRadius = 0.14f;
constexpr float kDiskThickness = 0.02f;
constexpr float kDiskX = 0.01f;
constexpr float kCaliperInner = 0.088f;  ///< radius of the caliper's inner face
constexpr float kCaliperOuter = 0.148f;  ///< radius of its outer face
constexpr float kCaliperOut = -0.012f;   ///< x of its outer side (left wheel: outer is -x)
constexpr float kCaliperIn = 0.03f;
constexpr float kCaliperCentre = 40.0f;  ///< degrees behind the top of the wheel
constexpr float kCaliperSpan = 54.0f;    ///< degrees it covers
constexpr int kCaliperSteps = 6;

}  // namespace

Mesh caliperMesh(float wheelScale) {
  AutoSmoothMesh m(35.0f);
  // Point at angle a (degrees from the top towards the rear), radius r, x: the wheel turns about
  // X, so the caliper's arc lies in the y-z plane.
  const auto at = [&](float a, float r, float x) {
    const float rad = a * kDegToRad;
    return Vec3(x, r * std::cos(rad), -r * std::sin(rad)) * wheelScale;
  };
  const float a0 = kCaliperCentre - 0.5f * kCaliperSpan;
  for (int i = 0; i < kCaliperSteps; ++i) {
    const float a = a0 + kCaliperSpan * float(i) / float(kCaliperSteps);
    const float b = a0 + kCaliperSpan * float(i + 1) / float(kCaliperSteps);
    const float mid = 0.5f * (a + b) * kDegToRad;
    const Vec3 radial(0.0f, std::cos(mid), -std::sin(mid));
    quadFacing(m, at(a, kCaliperOuter, kCaliperOut), at(b, kCaliperOuter, kCaliperOut),
               at(b, kCaliperOuter, kCaliperIn), at(a, kCaliperOuter, kCaliperIn), radial);
    quadFacing(m, at(a, kCaliperInner, kCaliperOut), at(b, kCaliperInner, kCaliperOut),
               at(b, kCaliperInner, kCaliperIn), at(a, kCaliperInner, kCaliperIn), -radial);
    quadFacing(m, at(a, kCaliperInner, kCaliperOut), at(b, kCaliperInner, kCaliperOut),
               at(b, kCaliperOuter, kCaliperOut), at(a, kCaliperOuter, kCaliperOut), {-1, 0, 0});
    quadFacing(m, at(a, kCaliperInner, kCaliperIn), at(b, kCaliperInner, kCaliperIn),
               at(b, kCaliperOuter, kCaliperIn), at(a, kCaliperOuter, kCaliperIn), {1, 0, 0});
  }
  for (float a : {a0, a0 + kCaliperSpan}) {
    const float rad = a * kDegToRad;
    const Vec3 tangent(0.0f, -std::sin(rad), -std::cos(rad));
    quadFacing(m, at(a, kCaliperInner, kCaliperOut), at(a, kCaliperOuter, kCaliperOut),
               at(a, kCaliperOuter, kCaliperIn), at(a, kCaliperInner, kCaliperIn),
               a == a0 ? -tangent : tangent);
  }
  return m.build();
}

Mesh diskMesh() {
  AutoSmoothMesh m(35.0f);
  // The primitive cylinder stands on Y; lying it on its side puts its axis on X.
  m.append(primitives::cylinder(kDiskRadius, kDiskThickness, 28, true),
           placed({kDiskX, 0.0f, 0.0f}, {0.0f, 0.0f, 90.0f}));
  return m.build();
}

}  // namespace cs::car_mesh
