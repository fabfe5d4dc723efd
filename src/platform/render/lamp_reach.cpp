#include "platform/render/lamp_reach.h"

#include <algorithm>
#include <cmath>

#include "platform/render/light.h"

namespace cs {

namespace {

/// Sides of the polygon drawn around the far disc of a spot's cone.
constexpr int kRimSides = 12;

}  // namespace

LampReach LampReach::of(const Light& l) {
  LampReach reach;
  const Vec3 p = l.position();
  if (l.type != LightType::Spot || l.spotAngle >= 120.0f) {
    reach.box.add(p - Vec3(l.range));
    reach.box.add(p + Vec3(l.range));
    reach.hull = boxCorners(reach.box);
    return reach;
  }
  // The light fades out at `range` from the lamp, so the lit volume lies inside the cone cut
  // square to its axis at that distance: the lamp and that disc.
  const Vec3 axis = l.direction();
  const float radius = l.range * std::tan(l.spotAngle * 0.5f * kDegToRad);
  const Vec3 cap = p + axis * l.range;
  const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0.0f, 1.0f, 0.0f) : Vec3(1.0f, 0.0f, 0.0f);
  const Vec3 side = glm::normalize(glm::cross(axis, helper));
  const Vec3 up = glm::cross(side, axis);
  // The polygon's corners reach past the circle so that its edges stay outside it.
  const float corner = radius / std::cos(kPi / float(kRimSides));
  reach.hull.push_back(p);
  reach.box.add(p);
  for (int i = 0; i < kRimSides; ++i) {
    const float a = 2.0f * kPi * float(i) / float(kRimSides);
    const Vec3 rim = cap + (side * std::cos(a) + up * std::sin(a)) * corner;
    reach.hull.push_back(rim);
    reach.box.add(rim);
  }
  return reach;
}

bool screenRectOf(std::span<const Vec3> points, const ViewInfo& view, int rect[4]) {
  if (points.empty()) return false;
  Vec2 lo(1e9f), hi(-1e9f);
  for (const Vec3& point : points) {
    const Vec4 clip = view.viewProjection * Vec4(point, 1.0f);
    if (clip.w <= 1e-3f) return false;
    const Vec2 ndc = Vec2(clip) / clip.w;
    lo = glm::min(lo, ndc);
    hi = glm::max(hi, ndc);
  }
  lo = glm::clamp(lo, Vec2(-1.0f), Vec2(1.0f));
  hi = glm::clamp(hi, Vec2(-1.0f), Vec2(1.0f));
  rect[0] = view.x + int((lo.x * 0.5f + 0.5f) * float(view.width)) - 1;
  rect[1] = view.y + int((lo.y * 0.5f + 0.5f) * float(view.height)) - 1;
  rect[2] = int((hi.x - lo.x) * 0.5f * float(view.width)) + 3;
  rect[3] = int((hi.y - lo.y) * 0.5f * float(view.height)) + 3;
  return true;
}

std::vector<Vec3> boxCorners(const Bounds& box) {
  std::vector<Vec3> corners;
  for (int i = 0; i < 8; ++i)
    corners.emplace_back((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y,
                         (i & 4) ? box.max.z : box.min.z);
  return corners;
}

}  // namespace cs
