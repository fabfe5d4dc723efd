#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cs {

/// A closed, smooth route through placed points, sampled at any distance along it. Distances
/// are metres along the route from the first waypoint; they wrap round the loop both ways, so a
/// tracker can keep adding distance lap after lap.
class WaypointManager : public Component {
 public:
  /// A sample of the route.
  struct RoutePoint {
    Vec3 position{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit, the way the route runs
  };

  /// The placed points, in driving order.
  struct WaypointNodes {
    WaypointManager* track = nullptr;
    std::vector<Vec3> waypoints;
  };

  /// Catmull-Rom through the points (false: straight segments).
  bool smoothNodes = true;
  WaypointNodes listWaypointNodes;

  /// Replaces the points and caches the route at once (the scene's data is read at creation).
  void setWaypoints(std::vector<Vec3> waypoints);
  const std::vector<Vec3>& Waypoints() const { return listWaypointNodes.waypoints; }

  /// Total length of the closed route, closing segment included; 0 with fewer than two points.
  float Length() const { return m_length; }
  Vec3 GetRoutePosition(float distance);
  RoutePoint GetRoutePoint(float distance);

  /// Uniform Catmull-Rom between `p1` and `p2` at `i` in 0..1.
  static Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, float i);

  void awake() override;

  // The last sample's working values, kept for the route's debug drawing.
  int numNodes = 0;
  int p0n = 0, p1n = 0, p2n = 0, p3n = 0;
  float i = 0.0f;

 private:
  void CachePositionsAndDistances();

  std::vector<Vec3> m_nodes;       ///< the points, the first repeated at the end
  std::vector<float> m_distances;  ///< cumulative distance at each node
  float m_length = 0.0f;
};

}  // namespace cs
