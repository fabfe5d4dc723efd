/*
 * Builds small closed routes from a few waypoints and checks the length, positions and directions
 * read from them by distance. Most tests share a rectangle whose corners lie at 0, 100, 150 and
 * 250 m, with the closing side ending at 300 m, so expected points can be worked out by hand.
 * Waypoints are set first and the route is then sampled; one test also reads the state that
 * sampling leaves behind in the route. Routes of two points and of one point cover the smallest
 * cases.
 */
#include "racing/waypoint_manager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cs {
namespace {

// A 100 m by 50 m rectangle: 300 m round, the closing side from (0, 0, 50) back to the start.
void rectangle(WaypointManager& route, bool smooth) {
  route.smoothNodes = smooth;
  route.setWaypoints({{0, 0, 0}, {100, 0, 0}, {100, 0, 50}, {0, 0, 50}});
}

void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(WaypointManager, LengthIncludesTheClosingSegment) {
  WaypointManager route;
  rectangle(route, true);
  EXPECT_FLOAT_EQ(route.Length(), 300.0f);
  WaypointManager two;
  two.setWaypoints({{0, 0, 0}, {0, 0, 40}});
  EXPECT_FLOAT_EQ(two.Length(), 80.0f) << "out and back";
}

TEST(WaypointManager, SamplingWrapsAndMeetsTheWaypoints) {
  struct Case {
    const char* what;
    float distance;
    bool smooth;
    Vec3 expected;
  };
  // Smoothed rows sample only at waypoints, where the curve must meet the corner; points between
  // them are checked with smoothing off, where the sides are straight. For example, -25 wraps to
  // 275, which is 25 m along the closing side from (0, 0, 50), giving z = 25.
  const Case cases[] = {
      {"d = 0 is the first waypoint", 0.0f, true, {0, 0, 0}},
      {"the length is the first waypoint", 300.0f, true, {0, 0, 0}},
      {"three lengths", 900.0f, true, {0, 0, 0}},
      {"a waypoint inside the loop", 100.0f, true, {100, 0, 0}},
      {"a negative distance wraps to the closing side", -25.0f, false, {0, 0, 25}},
      {"a lap and a bit", 310.0f, false, {10, 0, 0}},
      {"the closing segment straight", 275.0f, false, {0, 0, 25}},
      {"minus a whole lap", -300.0f, true, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaypointManager route;
    rectangle(route, c.smooth);
    expectNear(route.GetRoutePosition(c.distance), c.expected);
  }
}

TEST(WaypointManager, AtZeroThePreviousNodeIsTheLastWaypointWithFactorOne) {
  WaypointManager route;
  rectangle(route, true);
  // Called for the state it leaves in the route, not for the position. Distance 0 counts as the
  // end of the closing segment, from node 3 to node 0, rather than the start of the first.
  route.GetRoutePosition(0.0f);
  EXPECT_EQ(route.p1n, 3);
  EXPECT_EQ(route.p2n, 0);
  EXPECT_FLOAT_EQ(route.i, 1.0f);
}

TEST(WaypointManager, TwoWaypointsRunOutAndBack) {
  WaypointManager route;
  route.smoothNodes = false;
  route.setWaypoints({{0, 0, 0}, {0, 0, 40}});
  expectNear(route.GetRoutePosition(20.0f), {0, 0, 20});
  // 60 m is 20 m into the return leg, the same point as 20 m on the way out; only the direction
  // tells the legs apart.
  expectNear(route.GetRoutePosition(60.0f), {0, 0, 20});
  EXPECT_NEAR(route.GetRoutePoint(10.0f).direction.z, 1.0f, 1e-3f);
  EXPECT_NEAR(route.GetRoutePoint(50.0f).direction.z, -1.0f, 1e-3f);
}

TEST(WaypointManager, FewerThanTwoWaypointsHaveNoLength) {
  WaypointManager route;
  route.setWaypoints({{5, 0, 5}});
  // With no length there is nothing to wrap a distance by, so every distance has to give the
  // single waypoint.
  EXPECT_FLOAT_EQ(route.Length(), 0.0f);
  expectNear(route.GetRoutePosition(12.0f), {5, 0, 5});
}

TEST(WaypointManager, CatmullRomPassesThroughItsMiddlePoints) {
  // The outer points only shape the curve. Meeting p1 at 0 and p2 at 1 is what lets neighbouring
  // segments join without a gap.
  const Vec3 p0{-1, 0, 0}, p1{0, 0, 0}, p2{1, 0, 1}, p3{2, 0, 1};
  expectNear(WaypointManager::CatmullRom(p0, p1, p2, p3, 0.0f), p1);
  expectNear(WaypointManager::CatmullRom(p0, p1, p2, p3, 1.0f), p2);
}

}  // namespace
}  // namespace cs
