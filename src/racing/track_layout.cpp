#include "racing/track_layout.h"

#include <algorithm>
#include <cmath>

#include "racing/race_track_data.h"
#include "racing/waypoint_manager.h"

namespace cs {

namespace {
// How near a barrier may come to the centre of a corner it stands on the inside of, as a share
// of the corner's radius; closer than that the offset line would fold.
constexpr float kInsideShare = 0.7f;
// Samples either side whose corners a barrier heeds.
constexpr int kBarrierWindow = 12;
}  // namespace

TrackLayout TrackLayout::build(WaypointManager& route, const RaceTrackData& track, float step) {
  TrackLayout layout;
  layout.length = route.Length();
  layout.halfRoad = track.roadWidth * 0.5f;
  layout.kerbWidth = track.kerbWidth;
  if (layout.length <= 0.0f) return layout;
  const int count = std::max(8, int(layout.length / step));
  const float ds = layout.length / float(count);
  layout.samples.resize(std::size_t(count));
  for (int k = 0; k < count; ++k) {
    Sample& s = layout.samples[std::size_t(k)];
    s.distance = ds * float(k);
    const auto p = route.GetRoutePoint(s.distance);
    s.position = p.position;
    Vec3 flat(p.direction.x, 0.0f, p.direction.z);
    s.direction = glm::length(flat) > 1e-5f ? glm::normalize(flat) : Vec3(0.0f, 0.0f, 1.0f);
    s.right = glm::normalize(glm::cross(Vec3(0.0f, 1.0f, 0.0f), s.direction));
  }
  for (int k = 0; k < count; ++k) {
    const Sample& a = layout.samples[std::size_t((k - 1 + count) % count)];
    const Sample& b = layout.samples[std::size_t((k + 1) % count)];
    // The change of heading over the two steps: turning towards +right is positive.
    const float turn = std::asin(std::clamp(
        glm::dot(glm::cross(a.direction, b.direction), Vec3(0.0f, 1.0f, 0.0f)), -1.0f, 1.0f));
    layout.samples[std::size_t(k)].curvature = turn / (2.0f * ds);
  }
  const float wanted = layout.halfRoad + track.kerbWidth + track.runOff;
  for (int k = 0; k < count; ++k) {
    float leftLimit = wanted, rightLimit = wanted;
    for (int j = -kBarrierWindow; j <= kBarrierWindow; ++j) {
      const float c = layout.samples[std::size_t((k + j + count) % count)].curvature;
      if (std::fabs(c) < 1e-4f) continue;
      const float inside = kInsideShare / std::fabs(c);
      if (c > 0.0f)
        rightLimit = std::min(rightLimit, inside);
      else
        leftLimit = std::min(leftLimit, inside);
    }
    // A barrier that would stand on the kerb is left out: the inside of a hairpin is open.
    Sample& s = layout.samples[std::size_t(k)];
    const float least = layout.halfRoad + track.kerbWidth + 1.5f;
    s.barrierLeft = leftLimit >= least ? leftLimit : 0.0f;
    s.barrierRight = rightLimit >= least ? rightLimit : 0.0f;
  }
  return layout;
}

std::size_t TrackLayout::nearest(const Vec3& point) const {
  std::size_t best = 0;
  float bestD = 1e30f;
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const Vec3 d = samples[k].position - point;
    const float dd = d.x * d.x + d.z * d.z;
    if (dd < bestD) {
      bestD = dd;
      best = k;
    }
  }
  return best;
}

float TrackLayout::lateralOffset(const Vec3& point) const {
  if (samples.empty()) return 0.0f;
  const Sample& s = samples[nearest(point)];
  return glm::dot(point - s.position, s.right);
}

}  // namespace cs

namespace cs {

float TrackLayout::safeSpeedAhead(float distance, float speed, float cornerGrip,
                                  float braking) const {
  if (samples.empty() || length <= 0.0f) return 1e6f;
  const float step = length / float(samples.size());
  const float reach = speed * speed / (2.0f * braking) + 30.0f;
  float d = std::fmod(distance, length);
  if (d < 0.0f) d += length;
  const std::size_t first = std::size_t(d / step);
  float limit = 1e6f;
  for (float ahead = 0.0f; ahead <= reach; ahead += step) {
    const auto& s = samples[(first + std::size_t(ahead / step)) % samples.size()];
    const float k = std::fabs(s.curvature);
    if (k < 1e-4f) continue;
    const float corner = std::sqrt(cornerGrip / k);
    limit = std::min(limit, std::sqrt(corner * corner + 2.0f * braking * ahead));
  }
  return limit;
}

}  // namespace cs
