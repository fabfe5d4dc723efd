/*
 * Turns a list of points into a closed loop that can be sampled by distance. The cache must be
 * rebuilt after every change of the points, which setWaypoints() does itself. Sampling finds the
 * cached segment that holds the distance and interpolates within it, leaving its indices and
 * factor in the public fields.
 */
#include "racing/waypoint_manager.h"

#include <algorithm>
#include <cmath>

namespace cs {

void WaypointManager::awake() {
  listWaypointNodes.track = this;
  CachePositionsAndDistances();
}

void WaypointManager::setWaypoints(std::vector<Vec3> waypoints) {
  listWaypointNodes.waypoints = std::move(waypoints);
  listWaypointNodes.track = this;
  CachePositionsAndDistances();
}

void WaypointManager::CachePositionsAndDistances() {
  const auto& points = listWaypointNodes.waypoints;
  numNodes = static_cast<int>(points.size());
  m_nodes.clear();
  m_distances.clear();
  m_length = 0.0f;
  if (numNodes < 2) return;
  const std::size_t n = points.size();
  m_nodes.resize(n + 1);
  m_distances.resize(n + 1);
  float sum = 0.0f;
  // The extra pass at k = n repeats the first point as the closing node: a square with sides of 10
  // gives distances 0, 10, 20, 30, 40 and a length of 40.
  for (std::size_t k = 0; k <= n; ++k) {
    const Vec3& a = points[k % n];
    const Vec3& b = points[(k + 1) % n];
    m_nodes[k] = a;
    m_distances[k] = sum;
    sum += glm::length(b - a);
  }
  m_length = m_distances[n];
}

Vec3 WaypointManager::GetRoutePosition(float distance) {
  if (numNodes < 2 || m_length <= 0.0f) return numNodes > 0 ? Waypoints()[0] : Vec3(0.0f);
  const int n = numNodes;
  // Wrap into 0..Length, so negative and over-long distances go round the loop.
  float d = std::fmod(distance, m_length);
  if (d < 0.0f) d += m_length;
  int point = 0;
  while (point < n && m_distances[point] < d) ++point;
  // On that square d = 25 stops at point 3, so the segment runs from 2 to 3 and i is 0.5.
  p1n = (point - 1 + n) % n;
  p2n = point;
  // At d = 0 the previous node is the last waypoint, whose cumulative distance lies beyond d: the
  // segment is the closing one and the factor is 1, which is exactly the first waypoint.
  const float from = m_distances[p1n];
  const float to = m_distances[p2n];
  i = to != from ? std::clamp((d - from) / (to - from), 0.0f, 1.0f) : 1.0f;
  if (smoothNodes) {
    p0n = (point - 2 + n) % n;
    p3n = (point + 1) % n;
    p2n = p2n % n;
    return CatmullRom(m_nodes[p0n], m_nodes[p1n], m_nodes[p2n], m_nodes[p3n], i);
  }
  return glm::mix(m_nodes[p1n], m_nodes[p2n], i);
}

WaypointManager::RoutePoint WaypointManager::GetRoutePoint(float distance) {
  RoutePoint p;
  p.position = GetRoutePosition(distance);
  // The direction is the chord to a point 0.1 further on; if the two coincide the default
  // direction stays, which avoids dividing by zero.
  const Vec3 ahead = GetRoutePosition(distance + 0.1f) - p.position;
  const float len = glm::length(ahead);
  if (len > 1e-6f) p.direction = ahead / len;
  return p;
}

Vec3 WaypointManager::CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                                 float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * (2.0f * p1 + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

}  // namespace cs
