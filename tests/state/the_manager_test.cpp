/*
 * Covers the small rules of TheManager that stand on their own: saved settings, prices, the wait
 * between rewarded videos and the game clock. Their inputs are static fields, store keys and a
 * game time that the fixture supplies from m_gameTime, so each row sets its own state before the
 * call.
 */
#include <gtest/gtest.h>

#include "state/the_manager.h"
#include "state/the_manager_fixture.h"

namespace cs {
namespace {

using TheManagerTest = test::TheManagerTest;

TEST_F(TheManagerTest, SavedSettingsReadTheirKeysAndDefaults) {
  EXPECT_EQ(TheManager::currentGearShiftingType(), 0) << "never written: automatic gears";
  EXPECT_EQ(TheManager::currentGraphicsLevel(), 0);
  m_store.setInt("CurrentGearShiftingType", 1);
  m_store.setInt("CurrentGraphicsLevel", 2);
  m_store.setInt("Cup", 7900);
  m_store.setInt("CurrentEventLevel", 3);
  EXPECT_EQ(TheManager::currentGearShiftingType(), 1);
  EXPECT_EQ(TheManager::currentGraphicsLevel(), 2);
  EXPECT_EQ(TheManager::currentCup(), 7900);
  EXPECT_EQ(TheManager::currentEventLevel("LEGEND"), 3) << "the league name does not count";
  EXPECT_EQ(TheManager::currentEventLevel("NOVICE"), 3);
}

TEST_F(TheManagerTest, TheViewDistanceComesFromTheCurrentCarsRecord) {
  // The fixture resets the car record before each test, which is why the distance starts at 0.
  EXPECT_FLOAT_EQ(TheManager::stockCarViewDistance(), 0.0f);
  TheManager::currentCarProperties.stockCarViewDistance = 6.25f;
  EXPECT_FLOAT_EQ(TheManager::stockCarViewDistance(), 6.25f);
}

// A part costs level × level × base × 4 and paint costs level × base: at level 10, 100 × 2500 × 4
// = 1000000 and 250 × 10 = 2500. The bases 0.125 and 0.375 are exact in binary, so their products
// are true ties for the rounding.
TEST_F(TheManagerTest, PricesGrowWithTheCarsLevel) {
  struct Case {
    int carLevel;
    float partBase;
    int part;
    int paintBase;
    int paint;
  };
  const Case cases[] = {
      {3, 1000, 36000, 500, 1500},  // 3 × 3 × 1000 × 4; 500 × 3
      {0, 1000, 0, 500, 0},         // a level-0 car pays nothing
      {1, 0.125f, 0, 7, 7},         // 0.5 rounds to even 0
      {1, 0.375f, 2, 7, 7},         // 1.5 rounds to even 2
      {10, 2500, 1000000, 250, 2500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.carLevel);
    TheManager::currentCarLevel = c.carLevel;
    EXPECT_EQ(TheManager::partPrice(c.partBase), c.part);
    EXPECT_EQ(TheManager::paintPrice(c.paintBase), c.paint);
  }
}

// The level is 2 × pack - 1, so pack 5 needs level 9. Pack 0 gives -1, as nothing limits the
// result.
TEST_F(TheManagerTest, PerformancePacksNeedOddLevels) {
  const std::pair<int, int> cases[] = {{1, 1}, {2, 3}, {5, 9}, {0, -1}};
  for (const auto& [pack, level] : cases) {
    SCOPED_TRACE(pack);
    EXPECT_EQ(TheManager::performancePackRequiredLevel(pack), level);
  }
}

// More than 1800 s must have passed, so 2800 - 1000 is still too early. A clock behind the last
// video gives a negative wait and also keeps the video off.
TEST_F(TheManagerTest, RewardedVideosWaitHalfAnHourOfGameTime) {
  struct Case {
    float lastWatched;
    double now;
    bool enabled;
  };
  const Case cases[] = {
      {-1800, 0.0, false},    // at start exactly 1800 s have passed: not more
      {-1800, 0.01, true},    // a moment later
      {1000, 2800.0, false},  //
      {1000, 2800.5, true},   //
      {1000, 500.0, false},   // a clock behind the last video
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    TheManager::lastWatchedRewarded = c.lastWatched;
    // The manager asks the fixture's time source for this value when it decides.
    m_gameTime = c.now;
    EXPECT_EQ(TheManager::shouldRewardedVideoEnabled(), c.enabled);
  }
}

// Minutes are divided by 60 and added, and 24 is taken off once if the sum reaches it. 23.5 +
// 33.333 = 56.833 becomes 32.833, so a long jump can leave the hour above 24.
TEST_F(TheManagerTest, TheGameHourWrapsOncePastMidnight) {
  struct Case {
    float hour;
    float minutes;
    float expected;
  };
  const Case cases[] = {
      {23.0f, 90, 0.5f},          // past midnight
      {0.0f, 30, 0.5f},           //
      {22.0f, 120, 0.0f},         // exactly 24 wraps to 0
      {12.0f, 0, 12.0f},          //
      {23.5f, 2000, 32.833333f},  // more than a day ahead wraps only once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hour << " + " << c.minutes << " min");
    TheManager::theGameHour = c.hour;
    TheManager::UpdateGameHour(c.minutes);
    EXPECT_NEAR(TheManager::theGameHour, c.expected, 1e-5f);
  }
}

}  // namespace
}  // namespace cs
