/*
 * Checks the league, reward and bet tables at their edges, where an index or comparison off by one
 * would show. Some functions take cups or a league number as an argument, while others read the
 * event level from the save store, so those tests write CurrentEventLevel before each call. The
 * fixture attaches its store before each test, and an unwritten event level behaves as 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "state/the_manager.h"
#include "state/the_manager_fixture.h"

namespace cs {
namespace {

using LeaguesTest = test::TheManagerTest;

// A league begins at its threshold, inclusive: 49 cups are still NOVICE and 50 are ROOKIE. Counts
// below the first threshold stay UNRANKED, down to the smallest int.
TEST_F(LeaguesTest, TheLeagueIsTheLastThresholdReached) {
  struct Case {
    int cups;
    const char* league;
  };
  const Case cases[] = {
      {std::numeric_limits<int>::min(), "UNRANKED"},  // below every threshold
      {-1, "UNRANKED"},                               //
      {0, "UNRANKED"},                                //
      {4, "UNRANKED"},                                // one short of NOVICE
      {5, "NOVICE"},                                  //
      {49, "NOVICE"},                                 //
      {50, "ROOKIE"},                                 //
      {1200, "RACER"},                                //
      {7899, "CHAMPION"},                             //
      {7900, "LEGEND"},                               // the last threshold
      {100000, "LEGEND"},                             // and far beyond it
  };
  for (const Case& c : cases) {
    // The trace adds the input to a failure message, which otherwise would not tell which row
    // failed.
    SCOPED_TRACE(c.cups);
    EXPECT_EQ(TheManager::currentLeague(c.cups), c.league);
  }
}

// A cup difference is the gap between the thresholds of neighbouring leagues. Level 1 gives 45,
// from NOVICE at 5 to ROOKIE at 50, and the gaps of levels 0 to 9 add up to LEGEND's 7900.
// Changing one threshold therefore alters two rows.
TEST_F(LeaguesTest, TablesAreReadAtTheSavedEventLevel) {
  struct Case {
    int eventLevel;
    int cupReward;
    int bonus;
    int bet;
    int cupDifference;
  };
  const Case cases[] = {
      {-1, 0, 0, 100, 0},          // below the table: the fallbacks
      {0, 3, 0, 100, 5},           // a fresh installation
      {1, 7, 100, 100, 45},        //
      {2, 11, 200, 200, 150},      //
      {3, 21, 400, 500, 300},      //
      {4, 52, 600, 1000, 700},     //
      {5, 55, 800, 1500, 800},     //
      {6, 80, 1000, 2000, 1100},   //
      {7, 105, 1200, 3000, 1400},  //
      {8, 125, 1500, 4000, 1500},  //
      {9, 150, 2000, 6000, 1900},  //
      {10, 300, 3000, 10000, 0},   // no league after LEGEND: no difference
      {11, 0, 0, 100, 0},          // above the table: the fallbacks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.eventLevel);
    // This one key selects the row for all the calls below; none of them takes the level as an
    // argument.
    m_store.setInt("CurrentEventLevel", c.eventLevel);
    EXPECT_EQ(TheManager::cupReward(), c.cupReward);
    EXPECT_EQ(TheManager::currentBonus(), c.bonus);
    EXPECT_EQ(TheManager::desiredCashBet(), c.bet);
    EXPECT_EQ(TheManager::cupDifference(), c.cupDifference);
    // The difficulty is a formula without a fallback, so it also holds outside the tables: level
    // -1 gives 4/30 and level 11 gives 16/30.
    EXPECT_FLOAT_EQ(TheManager::loseDifficulty(), (c.eventLevel + 5) / 30.0f);
  }
}

TEST_F(LeaguesTest, CupsDoNotMoveTheEventLevel) {
  // Only the league check of a finished challenge writes the event level; cups alone change
  // no table.
  m_store.setInt("Cup", 7900);
  EXPECT_EQ(TheManager::desiredCashBet(), 100);
  EXPECT_EQ(TheManager::currentBonus(), 0);
  EXPECT_EQ(TheManager::cupReward(), 3);
  EXPECT_FLOAT_EQ(TheManager::loseDifficulty(), 5.0f / 30.0f);
  // The count starts at the threshold of the saved event level, not of the league the cups would
  // earn. At level 0 that threshold is 0, so all 7900 cups count.
  EXPECT_EQ(TheManager::cupTowardsNextLeague(), 7900);
  m_store.setInt("CurrentEventLevel", 4);
  // Level 4 starts at 500 cups, and 7900 - 500 = 7400.
  EXPECT_EQ(TheManager::cupTowardsNextLeague(), 7400);
  m_store.setInt("CurrentEventLevel", 12);
  EXPECT_EQ(TheManager::cupTowardsNextLeague(), 0) << "beyond LEGEND counts from LEGEND";
}

// The league number is passed in, so the store plays no part. League 0 has a row of its own, with
// 200 SP and no promotion cash, and must not be mistaken for the fallback of 500 and 500.
TEST_F(LeaguesTest, LeagueNumberTablesHaveTheirFallbacks) {
  struct Case {
    int league;
    int bonusCash;
    int bonusSP;
    int promotionCash;
  };
  const Case cases[] = {
      {-1, 0, 500, 500},          // negative numbers take the fallbacks
      {0, 0, 200, 0},             //
      {1, 100, 500, 1000},        //
      {2, 200, 700, 3000},        //
      {3, 400, 1000, 6000},       //
      {4, 600, 1500, 10000},      //
      {5, 800, 2000, 20000},      //
      {6, 1000, 3000, 30000},     //
      {7, 1200, 4000, 50000},     //
      {8, 1500, 5000, 70000},     //
      {9, 2000, 7000, 100000},    //
      {10, 3000, 10000, 200000},  //
      {11, 0, 500, 500},          // past the table
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.league);
    EXPECT_EQ(TheManager::bonusCashForLeague(c.league), c.bonusCash);
    EXPECT_EQ(TheManager::bonusSPForLeague(c.league), c.bonusSP);
    EXPECT_EQ(TheManager::bonusCashForLeaguePromotion(c.league), c.promotionCash);
  }
}

// Heat is the bet divided by the desired bet, rounded down and held between 0 and 6: 599 / 100
// gives 5, and 100000 / 100 is cut to 6.
TEST_F(LeaguesTest, HeatCountsWholeDesiredBets) {
  struct Case {
    int eventLevel;
    int bet;
    int heat;
  };
  const Case cases[] = {
      {0, 250, 2},     // two and a half desired bets of 100
      {0, 99, 0},      // less than one
      {0, 100, 1},     //
      {0, 599, 5},     //
      {0, 600, 6},     //
      {0, 100000, 6},  // capped
      {0, 0, 0},       //
      {0, -500, 0},    // a negative bet never shows heat
      {4, 2500, 2},    // at event level 4 the desired bet is 1000
      {4, 999, 0},     //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.eventLevel << ", bet " << c.bet);
    // The saved level sets the divisor, so a bet of 2500 shows heat 2 at level 4, where it would
    // reach the cap at level 0.
    m_store.setInt("CurrentEventLevel", c.eventLevel);
    EXPECT_EQ(TheManager::currentChallengeHeat(c.bet), c.heat);
  }
}

}  // namespace
}  // namespace cs
