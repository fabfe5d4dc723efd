#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "cars/stock_car_properties.h"
#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "state/video_ad_gate.h"

namespace cs {

class AnalyticsService;
class RewardedVideoService;
class SaveStore;
class SocialAppEvents;
struct GameConfig;

/// The one long-lived object between the game and the advert and analytics services: rewarded
/// videos, the counters those services are told about (days since the first launch, minutes
/// played, videos watched), a few flags shared between scenes, and the car give-away.
///
/// It sits in the start scene, survives every later scene load and, once started, loads the
/// garage. Its services come from the engine (`RewardedVideoService`, `AnalyticsService`,
/// `GameConfig`, `SocialAppEvents`; each may be absent: no video is then ever ready and events
/// go nowhere). A second instance removes itself, so `instance()` is always the first.
class AdsControl : public Component, public VideoAdGate {
 public:
  /// The live instance, or null before the start scene ran and after shutdown.
  static AdsControl* instance();

  std::string ad_id_reward;
  /// "true" while the player is in the first (universal) day after installing.
  std::string isNewUser = "false";
  int videoShowNum = 0;        ///< rewarded videos completed ("videoNum")
  int GameNum = 0;             ///< challenges finished ("GameNum")
  int MainGameNum = 0;         ///< challenges finished, all time ("MainGameNum")
  int AdsSecond = 0;           ///< advert seconds, first-day users ("AdsSecond")
  int MainAdsSecond = 0;       ///< advert seconds, all users ("MainAdsSecond")
  int MainjlNum = 0;           ///< rewarded videos started, all time ("MainjlNum")
  int GameTime = 0;            ///< minutes played ("GameTime")
  int MainGameTime = 0;        ///< minutes played ("MainGameTime")
  DateTime LoginTime;          ///< start of the current play stretch
  int SigleTime = 0;           ///< minutes of the earlier stretches of this run
  std::string FirstLoginTime;  ///< "y/m/d" of the first launch, no leading zeros
  bool isHoutai = false;       ///< the program is in the background
  int fuhuoNum = 2;            ///< time-trial revives left
  /// Pickups since the last pickup reward: 0 none, 1 diamond, 2 cash, 3 both.
  int carColectType = 0;
  /// The market panel's mode: 1 market, 2 loading gift.
  int marketType = 1;
  /// The pending car-gift type of the offer screens (0: none).
  int carGiftType = 0;
  /// The pending request's callback and placement role.
  std::function<void(bool)> act;
  std::string sceneId;
  /// Every video request succeeds at once, without a video, and counts nothing.
  bool isTest = false;
  /// Load the garage once started (the start scene's job); tests of the glue alone turn it off.
  bool loadGarageOnStart = true;

  // --- Rewarded videos -------------------------------------------------------------------------
  void ShowVideoAd(std::string_view placement, std::function<void(bool)> callback) override;
  void EnterAdScene(int kind, std::string_view placement) override;
  bool isHasRewardVideo() const;
  void LoadVideoAd();
  /// The advertising service's reward notification for the pending request.
  void OnRewardEarned();

  // --- Analytics ---------------------------------------------------------------------------------
  /// A named event without parameters to the analytics service.
  void SendEvent_analytics(std::string_view name);
  /// A named event with an empty value map to the first attribution service.
  void SendAttributionEvent(std::string_view name);
  /// A named event token, without revenue, to the second attribution service.
  void SendEvent_attribution(std::string_view token);
  /// Sends "d<N>1_retention" when the first launch was 1 to 7 whole days ago.
  void Record_LoginDay();
  /// Sends the advert-time events at 90, 120, ... 270 advert seconds.
  void Record_AdsSecond();
  /// One check of the online-time routine (it runs one every 60 s of game time).
  void CheckOnlineTime();

  // --- Application state -------------------------------------------------------------------------
  /// The program goes to the background (`paused`): the minutes of this stretch are added and
  /// saved once, however often it is told; or it comes back and a new stretch begins.
  void OnApplicationPause(bool paused);
  /// The program ends: the minutes of this stretch are saved.
  void OnApplicationQuit();

  /// Gives a car its stock appearance and tuning keys from its catalogue record; does not make
  /// it owned or current (callers do, in their own transaction).
  static void SetCarPrefs(const StockCarProperties& record);

  void awake() override;
  void start() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override { OnApplicationPause(paused); }

 private:
  Routine onlineTimeRoutine();
  int minutesSinceLogin() const;
  SaveStore& store() const;
  RewardedVideoService* video() const;
  AnalyticsService* analytics() const;
  const GameConfig* config() const;
  SocialAppEvents* appEvents() const;
  void activateAppEvents();

  bool m_duplicate = false;
  bool m_quitRecorded = false;
  /// The scene load that built this object; the garage is loaded only while it is the latest.
  int m_startLoad = 0;
  static inline Ref<AdsControl> s_instance;
};

}  // namespace cs
