#pragma once

#include <vector>

#include "platform/core/math.h"

namespace cs {

class WaypointManager;
struct RaceTrackData;

/// The circuit sampled at even steps along its route: the centre line, its direction and the
/// right-hand side, how sharply it turns, and how far out each side's barrier may stand (less on
/// the inside of a tight corner, where a full offset would fold the barrier over itself).
struct TrackLayout {
  struct Sample {
    float distance = 0.0f;
    Vec3 position{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    float curvature = 0.0f;                         ///< 1/m, > 0 turning right
    float barrierLeft = 0.0f, barrierRight = 0.0f;  ///< m from the centre line, 0: no barrier
  };
  std::vector<Sample> samples;  ///< closed: the last joins the first
  float length = 0.0f;
  float halfRoad = 6.0f;
  float kerbWidth = 1.2f;

  /// Samples `route` every `step` metres and works out the barriers for `track`'s widths.
  static TrackLayout build(WaypointManager& route, const RaceTrackData& track, float step = 2.0f);

  /// Signed distance of `point` from the centre line (> 0 right), measured at the nearest sample.
  float lateralOffset(const Vec3& point) const;
  /// The highest speed (m/s) that can be carried from `distance` along the route and still
  /// take every corner within braking distance at `cornerGrip` m/s² of sideways grip, braking
  /// at `braking` m/s². `speed` (m/s) sets how far ahead it looks.
  float safeSpeedAhead(float distance, float speed, float cornerGrip, float braking) const;
  /// Index of the sample nearest `point` (plan view).
  std::size_t nearest(const Vec3& point) const;
};

}  // namespace cs
