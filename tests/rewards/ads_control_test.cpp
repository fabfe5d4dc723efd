/*
 * Checks how the long-lived advert component answers video requests, counts them in the save,
 * sends analytics and measures play time. The fixture starts one instance on 10 May 2026 at 09:00
 * and scripts what surrounds it: a test ends the video by hand, moves the clock and then reads the
 * store and the recorded events. State kept in the store outlives the component, so calling
 * startAds again stands for the next program start. Counters are mostly compared with a value read
 * just before the step.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/services/json_lines_analytics.h"
#include "rewards/ads_control.h"
#include "rewards_world.h"

namespace cs {
namespace {

class Ads : public test::RewardsWorld {};

TEST_F(Ads, AVideoRequestIsAnsweredOnceOrNotAtAll) {
  std::vector<bool> answers;
  // Each answer appends one entry, so the length of the vector tells "answered false" from "not
  // answered".
  auto ask = [&] { m_ads->ShowVideoAd("signIn", [&](bool ok) { answers.push_back(ok); }); };
  ask();
  ASSERT_TRUE(m_video.showing());
  m_video.finishVideo();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(m_store.getInt("videoNum"), 1);
  EXPECT_EQ(m_store.getInt("MainjlNum"), 1);

  ask();
  m_video.closeVideo();
  EXPECT_EQ(answers.size(), 1u) << "closed early: no call at all";

  // The video stays unavailable for the rest of the test, so the true answer in test mode further
  // down comes without a video.
  m_video.ready = false;
  const int loads = m_video.loadRequests;
  ask();
  EXPECT_EQ(answers.back(), false) << "no video ready: false at once";
  EXPECT_EQ(m_video.loadRequests, loads + 1) << "and a new one is asked for";

  m_ads->isTest = true;
  const int started = m_store.getInt("MainjlNum");
  ask();
  EXPECT_EQ(answers.back(), true);
  EXPECT_EQ(m_store.getInt("MainjlNum"), started) << "test mode counts nothing";
}

TEST_F(Ads, FiveVideosSendTheAdvertTimeEventsOnTheThirdToFifth) {
  for (int i = 0; i < 5; ++i) {
    m_ads->ShowVideoAd("pause", [](bool) {});
    m_video.finishVideo();
  }
  // 150 over five videos is 30 each, so the totals of 90, 120 and 150 are reached at videos three,
  // four and five.
  EXPECT_EQ(m_store.getInt("MainAdsSecond"), 150);
  // Only a minimum is asked, because a name such as "pause_rv" can be sent again with each video.
  for (const char* name :
       {"adstime_90s_24hours_alltime", "adstime_120s_24hours_alltime",
        "adstime_150s_24hours_alltime", "adstime_90s_24hours", "pause_rv", "free_mode_rv",
        "rv_show_1", "rv_show_3times_in24hours", "rv_show_5", "rv_show_5_in24hours", "show_rv"})
    EXPECT_GE(m_analytics.count(name), 1) << name;
  EXPECT_EQ(m_analytics.count("rv_show_4times_in24hours"), 0);
  EXPECT_EQ(m_analytics.count("rv_show"), 10) << "both attribution services, five times each";
}

TEST_F(Ads, FirstDayUsersAndLoginDays) {
  // These values come from the start in SetUp. No frame has run yet, so the component must write
  // them as soon as it is added.
  EXPECT_EQ(m_ads->isNewUser, "true");
  EXPECT_EQ(m_store.getString("isNewUserLogin"), "false");
  EXPECT_EQ(m_store.getString("FirstLoginTime"), "2026/5/10");
  EXPECT_EQ(m_analytics.count("purchase_success_use"), 0);

  m_clock->advanceSeconds(3600);
  startAds();
  EXPECT_EQ(m_ads->isNewUser, "true") << "the same day is still the first day";
  EXPECT_EQ(m_analytics.count("purchase_success_use"), 1);

  // Three days after the first login gives "d31_retention": the day count 3 followed by a fixed 1.
  // Seven days more make ten, which would give "d101_retention".
  m_clock->advanceDays(3);
  startAds();
  EXPECT_EQ(m_ads->isNewUser, "false");
  EXPECT_EQ(m_analytics.count("d31_retention"), 1);
  m_clock->advanceDays(7);
  startAds();
  EXPECT_EQ(m_analytics.count("d101_retention"), 0) << "only days 1 to 7";

  m_store.setString("FirstLoginTime", "2026/5/x");
  // 12 May is two days after the real first login, inside the range of days 1 to 7, so only the
  // unreadable date can keep the event back.
  m_clock->set({2026, 5, 12, 9, 0, 0});
  const std::size_t before = m_analytics.events().size();
  startAds();
  EXPECT_EQ(m_analytics.events().size(), before) << "an unreadable first date sends no retention";
}

TEST_F(Ads, OnlineMinutesAreReportedAndTheOnceEventsOnlyOnce) {
  // The check runs at minutes 0 to 21 and the clock moves on after each, so the loop ends at
  // minute 22 with the 5, 10, 15 and 20 minute marks passed.
  for (int minute = 0; minute <= 21; ++minute) {
    m_ads->CheckOnlineTime();
    m_clock->advanceSeconds(60);
  }
  EXPECT_EQ(m_analytics.count("online_5mins_24hours_once"), 1);
  // The save holds a flag under the event's own name, which marks the event as already sent.
  EXPECT_EQ(m_store.getInt("online_5mins_24hours_once"), 1);
  EXPECT_EQ(m_analytics.count("online_20mins_24hours_once"), 1);
  EXPECT_EQ(m_analytics.count("online_10mins_alltime"), 1);
  EXPECT_EQ(m_analytics.count("online_15mins_24hours"), 1);

  m_ads->OnApplicationPause(true);
  EXPECT_EQ(m_store.getInt("GameTime"), 22);
  // The new stretch starts at 09:22 and the clock then goes back to 08:00, a difference of minus
  // 82 minutes that must not reach the totals.
  m_ads->OnApplicationPause(false);
  m_clock->set({2026, 5, 10, 8, 0, 0});  // the clock set back: no negative minutes
  m_ads->CheckOnlineTime();
  m_ads->OnApplicationQuit();
  EXPECT_EQ(m_store.getInt("MainGameTime"), 22);
}

// The engine's pause signal (the window's focus and minimise events) reaches the advert glue:
// one stretch counted once, in one transaction, and the background time is not play time.
TEST_F(Ads, APauseCountsThePlayedMinutesOnceAndAResumeStartsAnewStretch) {
  const int game = m_store.getInt("GameTime");
  const int main = m_store.getInt("MainGameTime");
  m_clock->advanceSeconds(10 * 60);
  // Start-up writes are dropped here, so the list below holds only what the pause wrote.
  m_store.clearWrites();
  const int commits = m_store.commits();
  m_engine->setApplicationPaused(true);
  EXPECT_TRUE(m_ads->isHoutai);
  EXPECT_EQ(m_store.getInt("GameTime"), game + 10);
  EXPECT_EQ(m_store.getInt("MainGameTime"), main + 10);
  ASSERT_EQ(m_store.writes().size(), 2u);
  for (const auto& w : m_store.writes())
    EXPECT_EQ(w.depth, 1) << w.key << " inside the transaction";
  EXPECT_EQ(m_store.commits(), commits + 1);

  m_clock->advanceSeconds(30 * 60);  // in the background
  m_engine->setApplicationPaused(true);
  // The repeated pause also goes straight to the component, so the check does not depend on the
  // engine passing on a signal that changes nothing.
  m_ads->OnApplicationPause(true);
  EXPECT_EQ(m_store.getInt("GameTime"), game + 10) << "a second pause counts nothing";
  EXPECT_EQ(m_store.writes().size(), 2u);

  m_engine->setApplicationPaused(false);
  EXPECT_FALSE(m_ads->isHoutai);
  m_clock->advanceSeconds(5 * 60);
  m_engine->setApplicationPaused(true);
  // 10 minutes before the pause plus 5 after the resume make 15; counting the background too would
  // give 45.
  EXPECT_EQ(m_store.getInt("GameTime"), game + 15) << "the half hour away is not play time";
  EXPECT_EQ(m_store.getInt("MainGameTime"), main + 15);

  m_clock->advanceSeconds(20 * 60);
  m_ads->OnApplicationQuit();
  EXPECT_EQ(m_store.getInt("GameTime"), game + 15) << "quitting from the background adds nothing";
}

TEST_F(Ads, EventsLandInTheJsonLinesLogWithTheirExactNames) {
  // The process id in the name keeps test processes running side by side from sharing one log.
  const auto path = std::filesystem::temp_directory_path() /
                    ("cs_ads_log_" + std::to_string(::getpid()) + ".jsonl");
  std::filesystem::remove(path);
  {
    JsonLinesAnalytics log(path, *m_clock);
    m_engine->setService<AnalyticsService>(&log);
    m_ads->ShowVideoAd("pause", [](bool) {});
    m_video.finishVideo();
    m_ads->SendEvent_analytics("loading_rv");
    // The engine holds a plain pointer to the log, so the recorder must be put back before the
    // block ends and destroys it. Reading starts only after that.
    m_engine->setService<AnalyticsService>(&m_analytics);
  }
  std::vector<std::string> names;
  for (const auto& e : readJsonLinesLog(path)) names.push_back(e.name);
  std::filesystem::remove(path);
  // The comparison covers order and repeats. One video adds 30 seconds, below the first mark of
  // 90, so no "adstime" name appears.
  const std::vector<std::string> expected = {"pause_rv",
                                             "free_mode_rv",
                                             "rv_show_1",
                                             "rv_show_1times_in24hours",
                                             "rv_show_1_in24hours",
                                             "show_rv",
                                             "rv_show",
                                             "rv_show",
                                             "loading_rv"};
  EXPECT_EQ(names, expected);
}

TEST_F(Ads, ASecondInstanceRemovesItself) {
  AdsControl* first = AdsControl::instance();
  GameObject& o = m_engine->createObject("AnotherAdsControl");
  o.addComponent<AdsControl>();
  // The lookup comes after a frame, which gives the second instance time to go. Its whole object
  // must vanish, not just the component.
  frame();
  EXPECT_EQ(AdsControl::instance(), first);
  EXPECT_EQ(m_engine->find("AnotherAdsControl"), nullptr);
}

}  // namespace
}  // namespace cs
