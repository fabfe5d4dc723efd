// Laps, places and the track file's checks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "racing/race_positions.h"
#include "racing/race_track_data.h"
#include "racing/track_layout.h"
#include "racing/track_manager.h"
#include "racing/waypoint_manager.h"

namespace cs {
namespace {

// The lap number is one more than the count of whole route lengths covered, so it goes up exactly
// on the line: 1923.9 of 1924 m is still lap 1, and 1924 is lap 2. Three full lengths read as lap
// 4, one past the end of a three-lap race. A route without length must give lap 1, not a division
// by zero.
TEST(RaceLaps, CountedByTheRoutesOwnLength) {
  struct Case {
    float progress, length;
    int lap;
  };
  const Case cases[] = {
      {0.0f, 1924.0f, 1},        {1923.9f, 1924.0f, 1}, {1924.0f, 1924.0f, 2},
      {3 * 1924.0f, 1924.0f, 4}, {1860.0f, 1924.0f, 1}, {1000.0f, 500.0f, 3},
      {10.0f, 0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.progress << " m of " << c.length);
    EXPECT_EQ(TrackManager::lapOf(c.progress, c.length), c.lap);
  }
}

TEST(RacePositions, RankByDistanceAndKeepTheOrderBeforeOnATie) {
  struct Case {
    const char* what;
    std::vector<float> distances;
    // Car indices with the leader first; empty when there is no earlier order to settle ties,
    // which is why the rows that leave it empty have no equal distances.
    std::vector<int> before;
    int playerPlace;
  };
  // Car 0 is the player. In the row level with the third, cars 0 and 2 both stand at 30 m behind
  // car 1 at 40 m; car 0 came before car 2 in the earlier order, so it keeps place 2.
  const Case cases[] = {
      {"ahead of all", {50, 40, 30, 20}, {}, 1},
      {"behind all", {10, 40, 30, 20}, {}, 4},
      {"one ahead", {35, 40, 30, 20}, {}, 2},
      {"two ahead", {25, 40, 30, 20}, {}, 3},
      {"level with the leader, who was ahead", {40, 40, 30, 20}, {1, 0, 2, 3}, 2},
      {"level with the leader, having led", {40, 40, 30, 20}, {0, 1, 2, 3}, 1},
      {"level with the third, was second", {30, 40, 30, 20}, {1, 0, 2, 3}, 2},
      {"all level on the grid: the grid order", {0, 0, 0, 0}, {1, 0, 2, 3}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ranking lists car indices, and the place looked up in it counts from 1.
    EXPECT_EQ(placeOf(rankByProgress(c.distances, c.before), 0), c.playerPlace);
  }
}

TEST(RacePositions, FinishMessages) {
  EXPECT_EQ(finishMessage(1), "You finished 1st.");
  EXPECT_EQ(finishMessage(2), "You finished 2nd.");
  EXPECT_EQ(finishMessage(3), "You finished 3rd.");
  EXPECT_EQ(finishMessage(4), "You finished 4th.");
}

/// The longest run of samples, in metres, whose turning radius lies within [minRadius, maxRadius).
float longestRun(const TrackLayout& layout, float minRadius, float maxRadius) {
  float best = 0.0f, run = 0.0f;
  const std::size_t n = layout.samples.size();
  // Twice round, so a run across the start line counts whole.
  for (std::size_t k = 0; k < 2 * n; ++k) {
    const float c = std::fabs(layout.samples[k % n].curvature);
    // A sample with no curvature would divide by zero, so it gets a huge radius instead. That
    // value must stay below the upper bound passed when looking for a straight (1e10), or
    // perfectly straight samples would break the run.
    const float radius = c > 0.0f ? 1.0f / c : 1e9f;
    // Each sample stands for an equal share of the lap, and one sample outside the range starts
    // the count again from zero.
    run = radius >= minRadius && radius < maxRadius ? run + layout.length / float(n) : 0.0f;
    // Capped at one lap, because a track that lies wholly within the range would otherwise measure
    // two laps over the double pass.
    best = std::max(best, std::min(run, layout.length));
  }
  return best;
}

TEST(RaceTrackFile, TheShippedTrackIsACircuitOfAboutTwoKilometres) {
  const auto load = loadRaceTrack(raceTrackPath("countersteer_park"));
  ASSERT_TRUE(load.data) << load.error;
  WaypointManager route;
  route.setWaypoints(load.data->waypoints);
  // The layout is sampled from the route, so the waypoints must be set before it is built.
  const TrackLayout layout = TrackLayout::build(route, *load.data);
  EXPECT_GE(layout.length, 1800.0f);
  EXPECT_LE(layout.length, 2000.0f);
  EXPECT_GE(longestRun(layout, 400.0f, 1e10f), 150.0f) << "a straight";
  EXPECT_GE(longestRun(layout, 0.0f, 25.0f), 6.0f) << "a hairpin";
  EXPECT_GE(longestRun(layout, 50.0f, 200.0f), 60.0f) << "a fast sweeper";
  // A chicane: tight turns one way and then the other within 40 m.
  const float tight = 1.0f / 40.0f;
  // The window is 40 m expressed in samples: with samples 2 m apart it is 20. The fraction is
  // dropped, so the search never reaches beyond 40 m.
  const std::size_t n = layout.samples.size(),
                    window = std::size_t(40.0f * float(n) / layout.length);
  bool chicane = false;
  for (std::size_t a = 0; a < n && !chicane; ++a) {
    const float first = layout.samples[a].curvature;
    if (std::fabs(first) < tight) continue;
    // The index may run past the last sample and is wrapped when read, so a chicane lying across
    // the start line is found too.
    for (std::size_t b = a + 1; b <= a + window && !chicane; ++b) {
      const float second = layout.samples[b % n].curvature;
      // Curvature carries a sign for the side of the turn, so a negative product means the two
      // tight turns bend opposite ways.
      chicane = std::fabs(second) >= tight && second * first < 0.0f;
    }
  }
  EXPECT_TRUE(chicane);
}

TEST(RaceTrackFile, BadFilesGiveOneMessageNamingTheFileAndTheField) {
  struct Case {
    const char* what;
    const char* text;
    const char* field;  ///< expected in the message
  };
  // The route is a closed loop, so the last point is also compared with the first; that repeat is
  // reported against waypoints[0]. The value 1e300 is a valid JSON number but does not fit in a
  // float, so it must be refused rather than become infinite.
  const Case cases[] = {
      {"not JSON", "{ waypoints", "is not a JSON object"},
      {"no waypoints", R"({"laps": 3})", "\"waypoints\""},
      {"one waypoint", R"({"waypoints": [[0, 0, 0]]})", "at least two"},
      {"a repeated point", R"({"waypoints": [[0,0,0],[0,0,10],[0,0,10],[5,0,5]]})",
       "\"waypoints[2]\" repeats waypoints[1]"},
      {"the last repeats the first", R"({"waypoints": [[0,0,0],[0,0,10],[0,0,0]]})",
       "\"waypoints[0]\" repeats waypoints[2]"},
      {"a string for a number", R"({"waypoints": [[0,0,0],[0,"x",10]]})", "\"waypoints[1]\""},
      {"two numbers", R"({"waypoints": [[0,0,0],[0,10]]})", "\"waypoints[1]\""},
      {"a huge number", R"({"waypoints": [[0,0,0],[0,0,1e300]]})", "\"waypoints[1]\""},
      {"no laps", R"({"laps": 0, "waypoints": [[0,0,0],[0,0,10]]})", "\"laps\""},
      {"a negative width", R"({"roadWidth": -2, "waypoints": [[0,0,0],[0,0,10]]})",
       "\"roadWidth\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The text is parsed from memory; the path serves only as the name that the message has to
    // carry.
    const auto load = parseRaceTrack(c.text, "tracks/bad.json");
    EXPECT_FALSE(load.data);
    EXPECT_NE(load.error.find("tracks/bad.json"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find(c.field), std::string::npos) << load.error;
  }
}

}  // namespace
}  // namespace cs
