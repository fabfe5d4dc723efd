/*
 * Checks how saved level points turn into a level and progress, and how new points are scaled
 * before they are added. Points and multipliers pass through the attached store, the multipliers
 * under keys that begin with the current car's ID. Changing either the store or that ID changes
 * the next result.
 */
#include <gtest/gtest.h>

#include "state/the_manager.h"
#include "state/the_manager_fixture.h"

namespace cs {
namespace {

using LevelsTest = test::TheManagerTest;

// Level L starts at 400 × L × L points, and the step to the next level is 400 × (2L + 1). For
// 19599 points the level is 6: progress is 19599 - 14400 = 5199 of 5200.
TEST_F(LevelsTest, LevelsStartAtSquaresOfTwentyTimesTheLevel) {
  struct Case {
    int points;
    int level;
    int towardsNext;
    int difference;
  };
  const Case cases[] = {
      {0, 0, 0, 400},          // a fresh installation
      {399, 0, 399, 400},      // one point short of level 1
      {400, 1, 0, 1200},       // level 1 reached exactly
      {1599, 1, 1199, 1200},   //
      {1600, 2, 0, 2000},      //
      {3599, 2, 1999, 2000},   //
      {3600, 3, 0, 2800},      //
      {6400, 4, 0, 3600},      //
      {10000, 5, 0, 4400},     //
      {14400, 6, 0, 5200},     //
      {19599, 6, 5199, 5200},  //
      {19600, 7, 0, 6000},     //
      {-5, 0, -5, 400},        // a negative sum (a damaged save) is no level, not a crash
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    m_store.setInt("LevelPoint", c.points);
    EXPECT_EQ(TheManager::currentLevelPoint(), c.points);
    EXPECT_EQ(TheManager::currentLevel(), c.level);
    EXPECT_EQ(TheManager::LevelPointTowardsNextLevel(), c.towardsNext);
    EXPECT_EQ(TheManager::LevelPointDifference(), c.difference);
  }
}

TEST_F(LevelsTest, RequiredPointsAreFourHundredTimesTheSquare) {
  const int expected[] = {0, 400, 1600, 3600, 6400, 10000, 14400, 19600};
  for (int level = 0; level < 8; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(TheManager::requiredLevelPointForLevel(level), expected[level]);
  }
}

// The points are multiplied by the saved multiplier and by 1 + attraction / 100, then rounded with
// ties going to the even number. A missing multiplier counts as 0, so attraction alone adds
// nothing.
TEST_F(LevelsTest, AddLevelPointsScalesByTheCurrentCarsMultiplier) {
  struct Case {
    const char* what;
    float multiplier;  // < 0: the key is not written
    float attraction;  // < 0: the key is not written
    float points;
    int added;
  };
  const Case cases[] = {
      {"multiplier 1.5, no attraction", 1.5f, -1, 10, 15},
      {"no multiplier saved: nothing", -1, -1, 10, 0},
      {"attraction 50 % on multiplier 1", 1.0f, 50, 10, 15},
      {"7.5 rounds to even 8", 1.5f, -1, 5, 8},
      {"4.5 rounds to even 4", 1.5f, -1, 3, 4},
      {"2.5 points round to 2", 1.0f, -1, 2.5f, 2},
      {"attraction without multiplier: nothing", -1, 100, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs an empty store, because a key left by an earlier row would defeat the cases
    // that test a missing one.
    test::RecordingSaveStore store;
    TheManager::attach(store);
    store.setInt("LevelPoint", 1000);
    if (c.multiplier >= 0) store.setFloat("010CurrentCarPointMultiplier", c.multiplier);
    if (c.attraction >= 0) store.setFloat("010CurrentCarAttraction", c.attraction);
    TheManager::AddLevelPoints(c.points);
    EXPECT_EQ(store.getInt("LevelPoint"), 1000 + c.added);
  }
  // The last row's store is already destroyed, so the manager must be pointed back at one that
  // lives until TearDown.
  TheManager::attach(m_store);
}

TEST_F(LevelsTest, OnlyTheCurrentCarsMultiplierCounts) {
  m_store.setFloat("040CurrentCarPointMultiplier", 2.0f);
  m_store.setFloat("010CurrentCarPointMultiplier", 1.25f);
  m_store.setFloat("010CurrentCarAttraction", 20.0f);
  // The attraction multiplies instead of adding: 1.25 × 1.2 = 1.5, not 1.45.
  EXPECT_FLOAT_EQ(TheManager::currentLevelPointMultiplier(), 1.5f);
  TheManager::currentCarID = "040";
  EXPECT_FLOAT_EQ(TheManager::currentLevelPointMultiplier(), 2.0f);
  TheManager::AddLevelPoints(10);
  // Car 040 has no attraction saved, so 10 × 2.0 = 20 is added to a total that starts at 0.
  EXPECT_EQ(m_store.getInt("LevelPoint"), 20);
}

}  // namespace
}  // namespace cs
