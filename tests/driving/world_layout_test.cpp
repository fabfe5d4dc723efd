/*
 * Feeds small JSON texts to parseWorldLayout and checks both the layout that comes back and the
 * messages logged on the way. The texts go in as pointers, one each for city, grounds and pickups,
 * so no world files are needed on disk, and a null pointer stands for a file that is absent. The
 * folder name given first only shows up in the messages. A log capture is opened before the parse
 * wherever messages are checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "driving/world_layout.h"
#include "platform/core/log.h"

namespace cs {
namespace {

// A valid two by two city shared by several tests. Both rows are two characters wide, and the
// space in the second row matches no entry in "kinds". It sets no "bounds", so tests using it get
// the default region.
const std::string kCity = R"({
  "start": {"position": [1, 0, 2], "yaw": 90},
  "city": {"origin": [0, 0], "blockSize": 50, "roadWidth": 10, "seed": 3,
           "kinds": {"H": {"style": "tower", "minFloors": 4, "maxFloors": 9}},
           "blocks": ["HH", "H "]}
})";

// A world file with mistakes keeps what is valid and names the file and the field of each
// mistake in one line.
TEST(WorldLayout, AWrongFieldIsNamedAndOnlyItsEntryIsLeftOut) {
  // Only the first ramp is valid: the second has a string for z and the third an angle that is
  // refused. "dirtRoads" is text where a list is expected.
  const std::string grounds = R"({
    "ramps": [{"position": [0, 0, 0], "angle": 12},
              {"position": [5, 0, "x"]},
              {"position": [9, 0, 9], "angle": 80}],
    "dirtRoads": "wide"
  })";
  const std::string pickups = R"({
    "diamonds": [{"id": "1", "position": [0, 1, 0]}, {"position": [0, 1, 0]}],
    "restartZones": [{"center": [0, 0, 0], "size": [10, 10], "points": []}],
    "zones": [{"center": [0, 0, 0], "size": [4, 4], "enter": "CashBonusAreaEnter"},
              {"center": [0, 0, 0], "size": [4, 4]}],
    "powerUps": [{"kind": "spikes", "position": [0, 0, 5], "yaw": 90},
                 {"kind": "nitro", "position": [0, 0, 0]}]
  })";
  Log::Capture log;
  const WorldLayout w = parseWorldLayout("world/x", &kCity, &grounds, &pickups);
  EXPECT_EQ(w.start.yaw, 90.0f);
  EXPECT_EQ(w.city.rows(), 2);
  EXPECT_EQ(w.city.columns(), 2);
  ASSERT_EQ(w.ramps.size(), 1u);
  EXPECT_EQ(w.ramps[0].angle, 12.0f);
  EXPECT_EQ(w.diamonds.size(), 1u);
  EXPECT_TRUE(w.restartZones.empty());
  ASSERT_EQ(w.zones.size(), 1u);
  EXPECT_EQ(w.zones[0].enter, "CashBonusAreaEnter");
  ASSERT_EQ(w.powerUps.size(), 1u);
  EXPECT_EQ(w.powerUps[0].kind, "spikes");
  EXPECT_EQ(w.powerUps[0].place.yaw, 90.0f);
  // The index in a message is the entry's place in the JSON list, not in the loaded vector:
  // ramps[2] is named although only one ramp was kept.
  EXPECT_TRUE(log.contains("world/x/grounds.json: field \"ramps[1].position\" must be [x, y, z]"));
  EXPECT_TRUE(log.contains("world/x/grounds.json: field \"ramps[2].angle\""));
  EXPECT_TRUE(log.contains("world/x/grounds.json: field \"dirtRoads\" must be a list"));
  EXPECT_TRUE(log.contains("world/x/pickups.json: field \"diamonds[1].id\" is missing"));
  EXPECT_TRUE(log.contains("world/x/pickups.json: field \"restartZones[0].points\""));
  EXPECT_TRUE(log.contains("world/x/pickups.json: field \"zones[1].enter\""));
  EXPECT_TRUE(log.contains("world/x/pickups.json: field \"powerUps[1].kind\" must be"));
}

TEST(WorldLayout, AMissingOrBrokenFileIsReportedAndTheRestStillLoads) {
  const std::string broken = "{ not json";
  Log::Capture log;
  const WorldLayout w = parseWorldLayout("world/x", &kCity, nullptr, &broken);
  EXPECT_EQ(w.city.rows(), 2);
  EXPECT_TRUE(w.ramps.empty());
  EXPECT_TRUE(log.contains("world/x/grounds.json: cannot be read"));
  EXPECT_TRUE(log.contains("world/x/pickups.json: is not a JSON object"));
}

// Bounds that hold nothing (min not below max) would have the car put back every frame: they
// are named and the default region is kept.
TEST(WorldLayout, BoundsThatHoldNothingAreNamedAndTheDefaultRegionKept) {
  // Only z is reversed here (60 against -60); x and y are in order, so one bad axis is enough to
  // refuse the whole box.
  const std::string city = R"({"start": {"position": [0, 0, 0], "yaw": 0},
    "bounds": {"min": [-50, -10, 60], "max": [50, 100, -60]},
    "city": {"origin": [0, 0], "blocks": [], "kinds": {}}})";
  Log::Capture log;
  const WorldLayout w = parseWorldLayout("world/x", &city, nullptr, nullptr);
  EXPECT_TRUE(log.contains("world/x/city.json: field \"bounds\" must have its min below its max"));
  EXPECT_TRUE(w.contains(Vec3(0.0f)));
  // z = 200 lies outside -60 to 60 whichever way round the two are read, so this passes only if
  // the default region is in force.
  EXPECT_TRUE(w.contains(Vec3(0.0f, 5.0f, 200.0f))) << "the default region";
}

TEST(WorldLayout, BlocksSitBetweenTheRoadsAndTheBoundsHoldTheRegion) {
  const WorldLayout w = parseWorldLayout("world/x", &kCity, nullptr, nullptr);
  // Road 10 m, then a 50 m block: the first block's centre is 35 m in.
  EXPECT_EQ(w.city.blockCenter(0, 0), Vec2(35.0f, 35.0f));
  // The first index moves along x: road 10 + block 50 + road 10 + half a block 25 = 95, while the
  // second coordinate stays at 35.
  EXPECT_EQ(w.city.blockCenter(1, 0), Vec2(95.0f, 35.0f));
  EXPECT_TRUE(w.contains({0.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(w.contains({0.0f, -100.0f, 0.0f}));
}

}  // namespace
}  // namespace cs
