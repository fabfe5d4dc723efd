/*
 * Keeps play-time and advert counters in the save store, shows rewarded videos and reports
 * milestones to analytics. One instance outlives scene loads: awake() claims that role, loads the
 * counters and starts the regular check of online time, while a later copy withdraws.
 * ShowVideoAd() keeps the caller's callback in act until OnRewardEarned() takes it out and calls
 * it. Time runs from LoginTime in whole minutes, which a pause or quit adds to the saved totals.
 * Services may be absent, so each use looks them up and tests for null.
 */
#include "rewards/ads_control.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/analytics_service.h"
#include "platform/services/game_config.h"
#include "platform/services/rewarded_video_service.h"
#include "platform/services/social_app_events.h"
#include "rewards/fu_utils.h"
#include "state/ad_placements.h"
#include "state/car_prefs.h"
#include "state/scene_loader_manager.h"
#include "state/scene_names.h"
#include "state/the_manager.h"

namespace cs {

namespace {

// Seconds of advert counted for each rewarded video shown.
constexpr int kAdvertSecondsPerVideo = 30;
// Milestones are matched by exact minute, so the check must run about once a minute: a longer gap
// could step over one, a shorter gap could report one twice.
constexpr int kOnlineCheckSeconds = 60;

bool listed(int value, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// "y/m/d" without leading zeros, as the first launch is stored.
std::string slashDate(const DateTime& d) {
  return std::to_string(d.year) + "/" + std::to_string(d.month) + "/" + std::to_string(d.day);
}

// Parses "y/m/d"; false when it is not three numbers of a plausible date.
bool parseSlashDate(const std::string& text, DateTime& out) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  // The trailing %c catches text after the day: 2020/3/5x fills four fields instead of three and
  // is rejected.
  if (std::sscanf(text.c_str(), "%d/%d/%d%c", &y, &m, &d, &tail) != 3) return false;
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > 31) return false;
  out = DateTime{y, m, d, 0, 0, 0};
  return true;
}

}  // namespace

AdsControl* AdsControl::instance() {
  return s_instance.get();
}

SaveStore& AdsControl::store() const {
  return TheManager::store();
}
RewardedVideoService* AdsControl::video() const {
  return engine().service<RewardedVideoService>();
}
AnalyticsService* AdsControl::analytics() const {
  return engine().service<AnalyticsService>();
}
const GameConfig* AdsControl::config() const {
  return engine().service<GameConfig>();
}
SocialAppEvents* AdsControl::appEvents() const {
  return engine().service<SocialAppEvents>();
}

void AdsControl::awake() {
  if (s_instance && s_instance.get() != this) {
    // The start scene loaded again (a menu's "back to the start"): the first instance stays, and
    // the start scene still goes on to the garage.
    m_duplicate = true;
    // This copy returns before loading any counters. m_duplicate keeps start() from loading the
    // garage again and onDestroy() from saving over the real totals.
    engine().destroy(gameObject());
    if (loadGarageOnStart) engine().scenes().load(SceneName::kMainGarage);
    return;
  }
  s_instance = this;
  // start() compares this count to tell whether another load has begun since.
  m_startLoad = engine().scenes().loadsBegun();
  engine().dontDestroyOnLoad(gameObject());
  engine().setService<VideoAdGate>(this);
  if (const GameConfig* c = config()) {
    ad_id_reward = c->rewardedUnitId;
    isTest = c->videoMode == VideoMode::Test;
  }

  SaveStore& s = store();
  const Clock& clock = engine().clock();
  videoShowNum = s.getInt("videoNum");
  GameNum = s.getInt("GameNum");
  MainGameNum = s.getInt("MainGameNum");
  MainjlNum = s.getInt("MainjlNum");
  AdsSecond = s.getInt("AdsSecond");
  MainAdsSecond = s.getInt("MainAdsSecond");
  GameTime = s.getInt("GameTime");
  MainGameTime = s.getInt("MainGameTime");
  FirstLoginTime = s.getString("FirstLoginTime");
  LoginTime = clock.now();
  if (FirstLoginTime.empty()) {
    FirstLoginTime = slashDate(LoginTime);
    s.setString("FirstLoginTime", FirstLoginTime);
  }

  // The field is "true" on the first launch and on later ones that isSameDay() accepts. The store
  // turns "false" at once, so those later launches change only the value in memory.
  isNewUser = s.getString("isNewUserLogin", "true");
  if (isNewUser == "true") {
    FuUtils::RememberThisTime(s, clock, 1);
    s.setString("isNewUserLogin", "false");
  } else if (FuUtils::isSameDay(s, clock, 1)) {
    isNewUser = "true";
    SendEvent_analytics("purchase_success_use");
  }

  // The advertising service is ready as soon as it exists on the desktop: ask for a video.
  LoadVideoAd();
  activateAppEvents();
  Record_LoginDay();
  startRoutine(onlineTimeRoutine());
}

void AdsControl::start() {
  if (m_duplicate || !loadGarageOnStart) return;
  // A scene loaded (or asked for) since the start scene was built is a later, explicit choice
  // (a script's first "scene", say): going on to the garage now would override it.
  SceneManager& scenes = engine().scenes();
  if (scenes.loadsBegun() != m_startLoad || scenes.loadPending()) return;
  SceneLoaderManager::sceneNameToLoad = SceneName::kMainGarage;
  engine().scenes().load(SceneName::kMainGarage);
}

void AdsControl::onDestroy() {
  if (m_duplicate) return;
  OnApplicationQuit();
  // Withdrawn only if the gate is still this object, so one set by someone else stays.
  if (engine().service<VideoAdGate>() == this) engine().setService<VideoAdGate>(nullptr);
  if (s_instance.get() == this) s_instance.reset();
}

void AdsControl::activateAppEvents() {
  SocialAppEvents* events = appEvents();
  if (!events) return;
  // This runs at launch and again on each return from the background, so initialising is skipped
  // once done.
  if (!events->initialized()) events->initialize();
  events->activateApp();
}

// --- Rewarded videos ---------------------------------------------------------------------------

bool AdsControl::isHasRewardVideo() const {
  const RewardedVideoService* v = video();
  return v && v->isReady();
}

void AdsControl::LoadVideoAd() {
  if (RewardedVideoService* v = video()) v->load();
}

void AdsControl::EnterAdScene(int kind, std::string_view placement) {
  if (kind != 2) return;
  RewardedVideoService* v = video();
  if (!v) return;
  const GameConfig* c = config();
  v->enterScenario(c ? c->placement(placement) : std::string(placement));
}

// The callback gets true at once in test mode, with no counters touched; false at once when no
// video is ready, with a load requested for the next try; otherwise true later, from
// OnRewardEarned().
void AdsControl::ShowVideoAd(std::string_view placement, std::function<void(bool)> callback) {
  act = std::move(callback);
  sceneId = std::string(placement);
  if (isTest) {
    // Moved to a local and act cleared before the call: the callback may ask for another video,
    // and clearing act afterwards would wipe that request's callback.
    auto cb = std::move(act);
    act = nullptr;
    if (cb) cb(true);
    return;
  }
  if (!isHasRewardVideo()) {
    auto cb = std::move(act);
    act = nullptr;
    if (cb) cb(false);
    LoadVideoAd();
    return;
  }
  const GameConfig* c = config();
  // The reward can arrive after this object is destroyed, so the lambda tests a Ref instead of
  // using a bare this.
  Ref<AdsControl> self(this);
  video()->show(c ? c->placement(placement) : std::string(placement), [self] {
    if (self) self->OnRewardEarned();
  });

  SaveStore& s = store();
  // From here on videos shown are counted, whether or not the reward follows; videoShowNum counts
  // the rewarded ones.
  s.setInt("MainjlNum", ++MainjlNum);
  if (isNewUser == "true") {
    AdsSecond += kAdvertSecondsPerVideo;
    s.setInt("AdsSecond", AdsSecond);
  }
  MainAdsSecond += kAdvertSecondsPerVideo;
  s.setInt("MainAdsSecond", MainAdsSecond);
  Record_AdsSecond();
  if (listed(MainjlNum, {15, 20, 25, 30, 35}))
    SendEvent_analytics("rv_show_" + std::to_string(MainjlNum) + "_alltime");
}

void AdsControl::Record_AdsSecond() {
  // The total grows by 30 a video, so it meets the listed values exactly: 90 after the third
  // video, 270 after the ninth, then no more.
  if (!listed(MainAdsSecond, {90, 120, 150, 180, 210, 240, 270})) return;
  const std::string value = std::to_string(MainAdsSecond);
  if (isNewUser == "true") SendEvent_analytics("adstime_" + value + "s_24hours");
  SendEvent_analytics("adstime_" + value + "s_24hours_alltime");
}

void AdsControl::OnRewardEarned() {
  if (sceneId == AdPlacement::kPause) SendEvent_analytics("pause_rv");
  if (!TheManager::trafficMode) SendEvent_analytics("free_mode_rv");
  store().setInt("videoNum", ++videoShowNum);
  const int n = videoShowNum;
  // The second reward sends rv_show_2 and rv_show_2times_in24hours, plus rv_show_2_in24hours for a
  // new user. From the eleventh on, the numbered events stop.
  if (n <= 10) {
    SendEvent_analytics("rv_show_" + std::to_string(n));
    if (n <= 3) SendEvent_analytics("rv_show_" + std::to_string(n) + "times_in24hours");
    if (isNewUser == "true") SendEvent_analytics("rv_show_" + std::to_string(n) + "_in24hours");
  }
  SendEvent_analytics("show_rv");
  SendAttributionEvent("rv_show");
  SendEvent_attribution("rv_show");
  // Taken out before the call: the callback may ask for the next video.
  auto cb = std::move(act);
  act = nullptr;
  if (cb) cb(true);
}

// --- Analytics -----------------------------------------------------------------------------------

void AdsControl::SendEvent_analytics(std::string_view name) {
  if (AnalyticsService* a = analytics()) a->logEvent(name);
}

void AdsControl::SendAttributionEvent(std::string_view name) {
  // Both attribution senders use the ordinary analytics service and differ only in this parameter:
  // attribution here, attribution2 below.
  if (AnalyticsService* a = analytics()) a->logEvent(name, {{"service", "attribution"}});
}

void AdsControl::SendEvent_attribution(std::string_view token) {
  if (AnalyticsService* a = analytics()) a->logEvent(token, {{"service", "attribution2"}});
}

void AdsControl::Record_LoginDay() {
  DateTime first;
  // An unreadable date counts as the earliest date: far more than a week, no event.
  if (!parseSlashDate(FirstLoginTime, first)) return;
  // The first date is stored without a time, so days count from its midnight: a first launch late
  // on the 5th and another at 01:00 on the 6th are 25 hours apart here, which is day 1.
  const int64_t seconds = engine().clock().now().totalSeconds() - first.totalSeconds();
  const int64_t days = seconds / 86400;
  if (days >= 1 && days <= 7) SendEvent_analytics("d" + std::to_string(days) + "1_retention");
}

int AdsControl::minutesSinceLogin() const {
  const int64_t seconds = engine().clock().now().totalSeconds() - LoginTime.totalSeconds();
  // A clock set back never takes minutes away.
  return seconds > 0 ? static_cast<int>(seconds / 60) : 0;
}

void AdsControl::CheckOnlineTime() {
  const int minutes = minutesSinceLogin();
  if (isNewUser == "true") {
    // SigleTime is never saved, so m covers this run only, while GameTime and MainGameTime carry
    // over: with 8 saved minutes, g reaches 10 two minutes after launch.
    const int m = SigleTime + minutes;
    const std::string once = "online_" + std::to_string(m) + "mins_24hours_once";
    // The event name doubles as a save key, so each of these goes out once for as long as the save
    // lasts.
    if (listed(m, {5, 10, 13, 16, 20}) && !store().hasKey(once)) {
      SendEvent_analytics(once);
      store().setInt(once, 1);
    }
    const int g = GameTime + minutes;
    if (listed(g, {10, 15, 20, 25, 30, 35, 40, 50, 60}))
      SendEvent_analytics("online_" + std::to_string(g) + "mins_24hours");
  }
  const int all = MainGameTime + minutes;
  if (listed(all, {10, 15, 20, 30, 40, 50, 60}))
    SendEvent_analytics("online_" + std::to_string(all) + "mins_alltime");
}

Routine AdsControl::onlineTimeRoutine() {
  for (;;) {
    if (!isHoutai) CheckOnlineTime();
    co_await wait_seconds(static_cast<float>(kOnlineCheckSeconds));
  }
}

// --- Application state -------------------------------------------------------------------------

void AdsControl::OnApplicationPause(bool paused) {
  if (paused) {
    if (isHoutai) return;  // already counted
    isHoutai = true;
    // The stretch just played moves into the totals, and LoginTime restarts below so that the same
    // minutes are not added again.
    const int w = minutesSinceLogin();
    SigleTime += w;
    GameTime += w;
    MainGameTime += w;
    SaveTransaction t(store());
    store().setInt("GameTime", GameTime);
    store().setInt("MainGameTime", MainGameTime);
    t.commit();
    LoginTime = engine().clock().now();
  } else {
    if (!isHoutai) return;
    activateAppEvents();
    isHoutai = false;
    // The time in the background is not play time.
    LoginTime = engine().clock().now();
  }
}

void AdsControl::OnApplicationQuit() {
  // onDestroy() calls this too. LoginTime is not restarted here, so a second pass would add the
  // same minutes twice.
  if (m_quitRecorded) return;
  m_quitRecorded = true;
  // Quitting from the background: the pause has already counted the stretch.
  const int w = isHoutai ? 0 : minutesSinceLogin();
  GameTime += w;
  MainGameTime += w;
  SaveTransaction t(store());
  store().setInt("GameTime", GameTime);
  store().setInt("MainGameTime", MainGameTime);
  t.commit();
}

void AdsControl::SetCarPrefs(const StockCarProperties& record) {
  // The cs:: is needed: inside the class the plain name finds this method instead of the free
  // function.
  cs::SetCarPrefs(TheManager::store(), record);
}

}  // namespace cs
