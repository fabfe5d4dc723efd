#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "cars/stock_car_properties.h"
#include "platform/save/save_store.h"

namespace cs {

/// The game's global state and its shared rules: the current car, the league tables and timers,
/// and the progression and price rules every scene uses. Static only; the state lives for the
/// whole run. Every rule reads the saved keys afresh at each call, through the store attached at
/// start-up. The class is spread over one source file per concern (the_manager_*.cpp).
class TheManager {
 public:
  TheManager() = delete;

  // --- Start-up -------------------------------------------------------------------------------

  /// Hands in the save store every rule reads and writes. The store must outlive its use here;
  /// attach it before the first rule runs and detach it before it is destroyed.
  static void attach(SaveStore& store);
  static void detach();
  /// The attached store. Precondition: `attach` was called.
  static SaveStore& store();

  /// Where the game time comes from (seconds of game time since start). Until set, it is 0.
  static void setGameTimeSource(std::function<double()> source);
  /// The current game time from the source, seconds.
  static double gameTime();

  // --- State ----------------------------------------------------------------------------------

  static constexpr int kLeagueCount = 11;
  /// League names by index 0..10.
  static constexpr std::array<std::string_view, kLeagueCount> leagues = {
      "UNRANKED", "NOVICE",   "ROOKIE", "COMPETITOR", "CHALLENGER", "RACER",
      "PRO",      "SUPERIOR", "MASTER", "CHAMPION",   "LEGEND"};
  /// Cups needed for the league of the same index.
  static constexpr std::array<int32_t, kLeagueCount> requiredCups = {
      0, 5, 50, 200, 500, 1200, 2000, 3100, 4500, 6000, 7900};

  /// Id of the current car; prefixes its per-car keys.
  static inline std::string currentCarID;
  /// The current car's catalogue record, set with the car's values (a copy, so it never dangles).
  static inline StockCarProperties currentCarProperties;
  /// The current car's catalogue level (its `requiredLevel`): the factor of part and paint prices.
  static inline int32_t currentCarLevel = 0;
  /// Prefix of player keys. The game has one profile, so it stays empty: player keys are bare.
  static inline std::string currentPlayerName;
  /// Time of day in hours, 0 up to 24.
  static inline float theGameHour = 0.0f;
  /// Game time, seconds, of the last rewarded video; half an hour before start, so a video may
  /// be offered as soon as the game clock runs.
  static inline float lastWatchedRewarded = -1800.0f;

  // --- Saved values ---------------------------------------------------------------------------

  /// "LevelPoint".
  static int currentLevelPoint();
  /// "Cup".
  static int currentCup();
  /// The saved "CurrentEventLevel" (0..10); the league name does not enter the result.
  static int currentEventLevel(std::string_view leagueName);
  /// The current car's "CurrentCarAttraction", percent.
  static float currentCarAttraction();
  /// The current car's "CurrentCarPointMultiplier".
  static float currentCarPointMultiplier();
  /// "CurrentGraphicsLevel": 0 low, 1 medium, 2 high.
  static int currentGraphicsLevel();
  /// "CurrentGearShiftingType", 0 when never written: 1 manual, 0 automatic.
  static int currentGearShiftingType();
  /// The chase-camera distance of the current car's record.
  static float stockCarViewDistance();

  // --- Levels (the_manager_levels.cpp) --------------------------------------------------------

  /// floor(sqrt(level points) / 20); 0 for negative points.
  static int currentLevel();
  /// Level points where `level` starts: 400 × level².
  static int requiredLevelPointForLevel(int level);
  /// Level points from the start of the current level to the next: 400 × (2 × level + 1).
  static int LevelPointDifference();
  /// Level points earned since the start of the current level.
  static int LevelPointTowardsNextLevel();
  /// Car point multiplier × (car attraction + 100) / 100.
  static float currentLevelPointMultiplier();
  /// Adds nearest(multiplier × points) to "LevelPoint"; a car without a multiplier adds nothing.
  static void AddLevelPoints(float points);

  // --- Leagues, rewards and bets (the_manager_leagues.cpp) ------------------------------------

  /// Name of the highest league whose cups-from is at most `cups`; "UNRANKED" below 0.
  static std::string currentLeague(int cups);
  /// Cups between the event level's league and the next. Meaningful for event levels 0..9; 0
  /// outside them (there is no league after "LEGEND").
  static int cupDifference();
  /// Cups past the start of the event level's league (an event level beyond 10 counts as 10).
  static int cupTowardsNextLeague();
  /// Cups for a won challenge at the event level; 0 outside 0..10.
  static int cupReward();
  /// Cash bonus at the event level (100 at 1 .. 3000 at 10); 0 otherwise.
  static int currentBonus();
  /// The same table by league number 1..10; 0 otherwise.
  static int bonusCashForLeague(int league);
  /// Level points for reaching league 0..10; 500 for any other number.
  static int bonusSPForLeague(int league);
  /// Cash for a promotion to league 0..10; 500 for any other number.
  static int bonusCashForLeaguePromotion(int league);
  /// The stake a challenge asks at the event level: 200 at 2 .. 10000 at 10, 100 below.
  static int desiredCashBet();
  /// (event level + 5) / 30.
  static float loseDifficulty();
  /// The bet in whole multiples of `desiredCashBet`, 0..6.
  static int currentChallengeHeat(int cashBet);

  // --- Prices (the_manager_prices.cpp) --------------------------------------------------------

  /// Price of a part of base price `price` on the current car: nearest(L × L × price × 4).
  static int partPrice(float price);
  /// Price of a paint of base price `price` on the current car: price × L.
  static int paintPrice(int price);
  /// Player level a performance pack of `packLevel` needs: 2 × packLevel - 1.
  static int performancePackRequiredLevel(int packLevel);

  // --- Time (the_manager_time.cpp) ------------------------------------------------------------

  /// True when more than 1800 s of game time passed since the last rewarded video.
  static bool shouldRewardedVideoEnabled();
  /// Advances `theGameHour` by `minutes`, wrapping once past 24.
  static void UpdateGameHour(float minutes);

 private:
  /// The event level every table is read at: `currentEventLevel` of `currentLeague` of
  /// `currentCup`, which is the saved "CurrentEventLevel" itself.
  static int eventLevel();

  static inline SaveStore* s_store = nullptr;
  static inline std::function<double()> s_gameTime;
};

}  // namespace cs
