#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cars/stock_car_properties.h"
#include "platform/core/object.h"
#include "platform/save/save_store.h"

namespace cs {

class AudioSource;
class Camera;
class GameObject;
class Material;
class MenuController;
class ParticleSystem;
class ShopManager;
class VehicleController;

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
  /// The driving HUD's own video was watched this run: its button stays hidden.
  static inline bool rewardedGameplayWatched = false;
  /// Time of day in hours, 0 up to 24.
  static inline float theGameHour = 0.0f;
  /// The map the player chose in the garage ("010" the open world); the driving scene reads it.
  static inline std::string currentMapID;
  /// The scene that runs: "MainGarage" in the garage (the shared market closes by it).
  static inline std::string currentScene;
  /// Game time, seconds, of the last rewarded video; half an hour before start, so a video may
  /// be offered as soon as the game clock runs.
  static inline float lastWatchedRewarded = -1800.0f;
  /// The drive runs with traffic (chosen in the garage's drive menu).
  static inline bool trafficMode = false;
  /// The market panel of the running scene (created on its first opening) and its controller;
  /// null until then and after the scene ends.
  static inline Ref<GameObject> marketParent;
  static inline Ref<ShopManager> shopManager;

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

  // --- Driving flags and the car's scene links -------------------------------------------------

  /// Set in menu scenes (the garage): cars stand still without engine, surface or crash logic.
  static inline bool menu = false;
  /// The car's wheels use their drift friction (the handbrake switches it on).
  static inline bool driftMode = false;
  /// A drift-extreme challenge runs: drift mode stays on whatever the handbrake does.
  static inline bool driftExtremeMode = false;
  /// Parkour challenges: no extra downward push while airborne.
  static inline bool dontApplyDownforce = false;
  /// The car body's linear drag on paved ground, 1/s.
  static inline float defaultRigidDrag = 0.1f;
  /// The tyres are burned through: the rear rims spark and sound bare.
  static inline bool burnedTires = false;
  /// Brake-light glow while the brake is not pressed.
  static inline float brakeLightsOnDefaultEmmision = 0.5f;
  /// The nitro is boosting (set by the nitro button when the boost really starts).
  static inline bool boosting = false;
  /// Graphics setting: motion blur while boosting.
  static inline bool useBlurEffect = false;
  /// The main camera's field of view, degrees, when the last boost started.
  static inline float lastFov = 60.0f;

  /// Shown units: factor from kilometres (1, or 0.621371 for miles) and the captions.
  static inline float mileMultiplier = 1.0f;
  static inline std::string currentSpeedUnit = "KPH";
  static inline std::string currentDistanceUnit = "KM";
  /// The driving scene's controller while a driving scene runs; null elsewhere.
  static inline Ref<MenuController> menuController;
  /// The camera the player drives with (the chase camera's).
  static inline Ref<Camera> mainGamePlayCam;
  /// The car's off-road rumble (on while wheels are on sand or terrain).
  static inline Ref<AudioSource> offroadAudioSource;
  /// The skid-mark material: black on paved ground, dusty orange off-road.
  static inline std::shared_ptr<Material> skidMat;
  /// The dust the wheels kick up on sand.
  static inline Ref<ParticleSystem> defaultOffroadParticle;
  /// The nitro flames and lights, shown while a boost runs.
  static inline Ref<GameObject> nosLightEffectParent;

  /// The car's lamp and glow switches: the car assembly puts its own in; until then they do
  /// nothing.
  static inline std::function<void(bool)> setActiveLensFlaresHook;
  static inline std::function<void(float)> setBrakeMaterialHook;
  /// Reverse and brake flares on or off.
  static void SetActiveLensFlares(bool active);
  /// Brake-light glow, 0.5 at rest, 1 while braking or in reverse.
  static void SetBrakeMaterial(float emission);
  /// Asks the car to repair its body (the repair button).
  static void RepairCarBody();

  // --- Performance (the_manager_performance.cpp) ----------------------------------------------

  /// The current car's six upgrade levels, read from its saved keys by
  /// `GetCurrentPerformanceValues` (0 when never bought).
  static inline int32_t currentEngineLevel = 0;
  static inline int32_t currentTransmissionLevel = 0;
  static inline int32_t currentTurboLevel = 0;
  static inline int32_t currentTireLevel = 0;
  static inline int32_t currentSuspensionLevel = 0;
  static inline int32_t currentNitroLevel = 0;

  // Working values of the last computation; they describe the current car only.
  static inline float engineTorqueToSet = 0.0f;  ///< engine torque before the controller's scaling
  static inline float maxSpeedToSet = 0.0f;  ///< top speed, km/h, before the controller's scaling
  static inline float steerHelperToSet = 0.0f;  ///< steering-assist strength (may exceed 1)
  static inline float gearDelayToSet = 0.0f;    ///< gear-shift delay, seconds
  static inline float turboToSet = 0.0f;        ///< turbo multiplier, turbo level / 14
  static inline float extraNosToSet = 0.0f;     ///< extra nitro factor, nitro level / 40
  /// Off-road ability, > 0: divides the car's drag on the terrain.
  static inline float currentOffroadAbility = 1.0f;
  static inline float transmissionBarMultiplier = 0.0f;  ///< transmission share of the handling bar
  /// Garage bar values; the garage clamps them to 0..1 when it shows them.
  static inline float normalizedTorque = 0.0f;
  static inline float normalizedHandling = 0.0f;
  static inline float normalizedOffroad = 0.0f;
  static inline std::string currentCarType;
  static inline std::string currentFuelType;
  static inline std::string currentDriveline;  ///< "FWD", "RWD" or "AWD"
  static inline float currentWeight = 0.0f;
  /// Nitro tank capacity: 100, 200 or 300 units.
  static inline float maxNosTank = 100.0f;

  /// The player's car controller, set when the drivable car is built; null in the garage.
  static inline Ref<VehicleController> carController;

  /// Finds a car's catalogue record by id. Null (the default) reads the car's data file below
  /// the asset root; the catalogue replaces it with its own lookup.
  using CarRecordLookup = std::function<std::optional<StockCarProperties>(const std::string&)>;
  static void setCarRecordLookup(CarRecordLookup lookup);
  /// The current car's record through the lookup; nothing when the car is unknown.
  static std::optional<StockCarProperties> currentCarRecord();
  /// The highest engine-sound pitch of the current car at an engine level, when the car's model
  /// asks for its pitch to follow the engine level; nothing otherwise (the default).
  using EnginePitchLookup = std::function<std::optional<float>(int32_t engineLevel)>;
  static inline EnginePitchLookup engineSoundPitchForLevel;

  /// Copies the stock torque, top speed, handling, gear delay and off-road ability of the current
  /// car into the working values. An unknown car leaves them as they were.
  static void GetStockPerformanceValues();
  /// Reads the six upgrade levels of the current car from its saved keys.
  static void GetCurrentPerformanceValues();
  /// Reads the levels and adds them to the working values; call after `GetStockPerformanceValues`.
  static void GetPerformanceValues();
  /// Stock values, levels, then the three garage bars and the catalogue labels. `flag` is unused.
  static void GetNormalizedPerformanceValues(bool flag);
  /// "FWD" below transmission level 2, "AWD" above 9, "RWD" between. Only a label: the physics
  /// drive all four wheels whatever it says.
  static std::string defaultDrivelineTransmission();
  /// Stock values and levels, then the settings of `carController` (when set), the nitro button's
  /// extra factor and `maxNosTank`.
  static void SetCarPerformance();
  /// Fills the car's nitro to `maxNosTank`; nothing without a car.
  static void RefillNOSTank();

  // --- panel animations ----------------------------------------------------------------
  // Each enables the object's preset tween of that kind and restarts it from its beginning,
  // even when it was midway; an object without one is left alone.
  static void AlphaTweener(GameObject& object);
  static void PositionTweener(GameObject& object);
  static void ScaleTweener(GameObject& object);
  static void RotationTweener(GameObject& object);
  static void ColorTweener(GameObject& object);

 private:
  /// The event level every table is read at: `currentEventLevel` of `currentLeague` of
  /// `currentCup`, which is the saved "CurrentEventLevel" itself.
  static int eventLevel();

  static inline SaveStore* s_store = nullptr;
  static inline std::function<double()> s_gameTime;
  static inline CarRecordLookup s_carRecordLookup;
};

}  // namespace cs
