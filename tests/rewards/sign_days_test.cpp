/*
 * Walks the seven-day sign-in panel through new days, free claims, video claims and car days.
 * Opening the panel sets the clock, builds the scene and lets the start step compare the stored
 * date with today, which moves the day number in "rewards" and picks the buttons. Pressing a
 * button then grants that day's reward at once or after a finished video, and marks the day as
 * taken under its own key. The store carries everything from one opening to the next, so tests
 * prepare a past by writing its keys before they open the panel.
 */
#include <gtest/gtest.h>

#include "platform/ui/sprite.h"
#include "rewards/sign_days.h"
#include "rewards/sign_in_panel.h"
#include "rewards_world.h"

namespace cs {
namespace {

class SignIn : public test::RewardsWorld {
 protected:
  /// The garage opens on `day` (May 2026) at `hour`: the panel is built and its start runs.
  SignDays& openOn(int day, int hour = 9) {
    // The clock must be set before the scene is built, because the start step reads the date.
    m_clock->set({2026, 5, day, hour, 0, 0});
    SignDays* sign = nullptr;
    open([&](UiBuilder& b, GameObject& canvas) { sign = &buildSignInPanel(b, canvas); });
    sign->signPanel->setActive(true);
    frame();
    return *sign;
  }
  void press(const char* button) {
    GameObject* o = m_engine->find(std::string("Canvas/SignIn/SignPanel/Panel/Buttons/") + button);
    ASSERT_NE(o, nullptr) << button;
    // The handler is called directly, so a hidden button can be pressed too. Several tests use
    // this to try a way the panel does not offer.
    m_sign->GetRewards(*o);
  }
  bool buttonShown(const char* button) {
    return shown((std::string("Canvas/SignIn/SignPanel/Panel/Buttons/") + button).c_str());
  }
  bool tileGreyed(int day) {
    // Days count from 1, the tiles from 0.
    GameObject* tile = m_sign->days[day - 1].get();
    return tile->getComponent<Sprite>()->color().a == 0.5f;
  }
  bool tileMarked(int day) { return m_sign->days[day - 1]->find("OK")->activeSelf(); }
  /// A player who last opened the game on May `day` at day number `rewards`.
  void playedBefore(int day, int rewards) {
    m_store.setInt("SignInTime", 1);
    // The date is kept as eight digits, so day 5 needs its zero: "20260505".
    m_store.setString("OldLastLogin",
                      "202605" + std::string(day < 10 ? "0" : "") + std::to_string(day));
    m_store.setInt("rewards", rewards);
    // Starting from 1 makes a new day visible, since the check sets the flag back to 0.
    m_store.setInt("isSigned", 1);
  }

  // The button and tile helpers work on this pointer, so a test has to store the result of openOn
  // here before using them.
  SignDays* m_sign = nullptr;
};

// The new-day check over the days a player may come back on.
TEST_F(SignIn, TheDayCounterMovesOncePerNewCalendarDay) {
  struct Case {
    const char* name;
    int lastDay, lastRewards;  ///< 0: never played
    std::vector<int> taken;    ///< days already taken
    int openDay, openHour;
    int rewards;   ///< "rewards" after the check
    int isSigned;  ///< after the check
    bool claimShown, watchShown;
    int markedDay;  ///< the tile with the "OK" mark, 0: none
    std::vector<int> greyed;
  };
  // The counter goes up by one however long the gap: from day 3, three days away lead to 4 and not
  // 6. Day 2 is a car day and offers only the video way, and 8 lies past the last tile, so no tile
  // is marked and no button shows.
  const Case cases[] = {
      {"first day ever", 0, 0, {}, 10, 9, 1, 0, true, false, 1, {}},
      {"same day, late evening: today's tile is still there",
       10,
       1,
       {},
       10,
       23,
       1,
       1,
       true,
       false,
       1,
       {}},
      {"next day, just after midnight", 10, 1, {1}, 11, 0, 2, 0, false, true, 2, {1}},
      {"three days later: one day further only",
       10,
       3,
       {1, 2},
       13,
       9,
       4,
       0,
       true,
       false,
       4,
       {1, 2, 3}},
      {"clock set back before the stored date: nothing moves",
       10,
       2,
       {1},
       5,
       9,
       2,
       1,
       false,
       true,
       2,
       {1}},
      {"after day 7 nothing is claimable",
       10,
       7,
       {1, 2, 3, 4, 5, 6, 7},
       11,
       9,
       8,
       0,
       false,
       false,
       0,
       {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_store = {};
    if (c.lastDay) playedBefore(c.lastDay, c.lastRewards);
    for (int d : c.taken) m_store.setInt("days" + std::to_string(d), 1);
    const std::string oldDate = m_store.getString("OldLastLogin");
    m_sign = &openOn(c.openDay, c.openHour);
    EXPECT_EQ(m_store.getInt("rewards"), c.rewards);
    EXPECT_EQ(m_store.getInt("isSigned"), c.isSigned);
    // An unchanged counter with an earlier login means no new day was seen, so the old date must
    // stand. Otherwise today's date is expected, padded by adding 100 and dropping the first
    // digit: 13 gives 113 and then "13".
    if (c.rewards == c.lastRewards && c.lastDay)
      EXPECT_EQ(m_store.getString("OldLastLogin"), oldDate) << "a same day writes nothing";
    else
      EXPECT_EQ(m_store.getString("OldLastLogin"),
                "202605" + std::to_string(c.openDay + 100).substr(1));
    // The buttons come in pairs: Claim with WatchX2 on ordinary days, Watch with GiveUp on car
    // days.
    EXPECT_EQ(buttonShown("Claim"), c.claimShown);
    EXPECT_EQ(buttonShown("WatchX2"), c.claimShown);
    EXPECT_EQ(buttonShown("Watch"), c.watchShown);
    EXPECT_EQ(buttonShown("GiveUp"), c.watchShown);
    for (int d = 1; d <= 7; ++d) {
      SCOPED_TRACE("day " + std::to_string(d));
      EXPECT_EQ(tileMarked(d), d == c.markedDay);
      const bool greyed = std::find(c.greyed.begin(), c.greyed.end(), d) != c.greyed.end();
      EXPECT_EQ(tileGreyed(d), greyed);
    }
  }
}

TEST_F(SignIn, ADayIsTakenOnceFreeOrDoubledByVideo) {
  m_sign = &openOn(10);
  press("Claim");
  EXPECT_EQ(m_store.getInt("Cash"), 1000);
  EXPECT_EQ(m_store.getInt("days1"), 1);
  EXPECT_EQ(m_sign->signRewardLabel->text(), "1000");
  EXPECT_TRUE(m_sign->cashIcon->activeSelf());
  EXPECT_FALSE(m_sign->diamondIcon->activeSelf());
  EXPECT_FALSE(buttonShown("Claim"));
  // Both presses go to buttons already hidden. The video still plays to its end and is counted,
  // which is why the event count at the end is 2.
  press("Claim");
  press("WatchX2");
  m_video.finishVideo();
  EXPECT_EQ(m_store.getInt("Cash"), 1000) << "a taken day gives nothing more";

  // Next day is the car day; day 3 is doubled by video.
  m_store.setInt("rewards", 2);
  // Day 2 is marked as taken and the last login put at 10 May, so opening on the 11th moves the
  // number from 2 to 3.
  m_store.setInt("days2", 1);
  m_store.setString("OldLastLogin", "20260510");
  m_sign = &openOn(11);
  EXPECT_EQ(m_store.getInt("rewards"), 3);
  press("WatchX2");
  EXPECT_EQ(m_store.getInt("Cash"), 1000) << "nothing before the video ends";
  m_video.finishVideo();
  // 1000 from the first day plus the doubled 10000.
  EXPECT_EQ(m_store.getInt("Cash"), 11000);
  EXPECT_EQ(m_sign->signRewardLabel->text(), "10000");
  EXPECT_EQ(m_analytics.count("check_double_rv"), 2) << "every watched video of the sign-in";
}

TEST_F(SignIn, AVideoClosedEarlyOrMissingGrantsNothingButCountsAsSigned) {
  m_sign = &openOn(10);
  press("WatchX2");
  m_video.closeVideo();
  // The second attempt takes the other failing way: no video is available at all.
  m_video.ready = false;
  press("WatchX2");
  EXPECT_EQ(m_store.getInt("Cash"), 0);
  EXPECT_EQ(m_store.getInt("days1"), 0);
  EXPECT_EQ(m_store.getInt("isSigned"), 1) << "the garage does not open the panel again today";
  EXPECT_TRUE(buttonShown("Claim")) << "the day can still be taken";
}

TEST_F(SignIn, CarDaysAreWonOnlyByVideo) {
  playedBefore(10, 1);
  m_sign = &openOn(11);
  ASSERT_EQ(m_store.getInt("rewards"), 2);
  press("Claim");  // pressed through a stale binding: the free way gives nothing on a car day
  EXPECT_EQ(m_store.getInt("days2"), 0);
  press("Watch");
  m_video.finishVideo();
  EXPECT_EQ(m_store.getInt("120"), 1);
  // Unlike a trial car from the wheel, this one becomes the current car at once.
  EXPECT_EQ(m_store.getString("CurrentCarID"), "120");
  // The key joins the car's id and the day it was won on.
  EXPECT_EQ(m_store.getInt("120days2"), 1);
  EXPECT_EQ(m_store.getInt("days2"), 1);
  EXPECT_TRUE(m_store.hasKey("120CurrentRimID")) << "the car got its stock keys";
  EXPECT_EQ(m_sign->signRewardLabel->text(), "Congratulations on getting a Car");
  EXPECT_FALSE(m_sign->cashIcon->activeSelf());
  EXPECT_FALSE(m_sign->diamondIcon->activeSelf());
  EXPECT_FALSE(buttonShown("Watch"));
  // The manager's copy in memory must follow the save; SetUp had set it to "010".
  EXPECT_EQ(TheManager::currentCarID, "120");
}

TEST_F(SignIn, GivingUpACarDayClosesThePanelAndLeavesTheDayOpen) {
  playedBefore(10, 1);
  m_sign = &openOn(11);
  m_sign->GiveUp();
  EXPECT_TRUE(m_sign->confirm->activeSelf());
  // Refusing closes only the question, while agreeing further down closes the whole panel.
  m_sign->No();
  EXPECT_FALSE(m_sign->confirm->activeSelf());
  EXPECT_TRUE(m_sign->signPanel->activeSelf());
  m_sign->GiveUp();
  m_sign->Yes();
  EXPECT_FALSE(m_sign->signPanel->activeSelf());
  EXPECT_EQ(m_store.getInt("days2"), 0);
  // The flag stays 0, unlike after a video attempt, so today does not count as signed.
  EXPECT_EQ(m_store.getInt("isSigned"), 0);
}

// A car day's grant, killed at each of its writes: the car is won whole or not at all.
TEST_F(SignIn, ACarGrantKilledMidWayIsWholeOrAbsent) {
  // Each round starts from a fresh save and fails at a later write. The loop ends at the first
  // round that gets through, and 40 is only an upper limit.
  for (int killAt = 0; killAt < 40; ++killAt) {
    SCOPED_TRACE(killAt);
    m_store = {};
    playedBefore(10, 1);
    m_sign = &openOn(11);
    press("Watch");
    // The failure is armed after the panel has opened and the button was pressed, so it strikes
    // among the writes of the grant.
    m_store.failAtWrite(killAt);
    bool killed = false;
    try {
      m_video.finishVideo();
    } catch (const test::RecordingSaveStore::Killed&) {
      killed = true;
    }
    m_store.failAtWrite(-1);
    // The car's own key decides which outcome this round had, and the other four keys must agree
    // with it.
    const bool won = m_store.getInt("120") == 1;
    EXPECT_EQ(m_store.getInt("120days2") == 1, won);
    EXPECT_EQ(m_store.getInt("days2") == 1, won);
    EXPECT_EQ(m_store.getString("CurrentCarID") == "120", won);
    EXPECT_EQ(m_store.hasKey("120CurrentRimID"), won);
    // Getting through means the failure point lies past the last write, so the points before it
    // have all been tried and the car must be there.
    if (!killed) {
      EXPECT_TRUE(won);
      break;
    }
  }
}

}  // namespace
}  // namespace cs
