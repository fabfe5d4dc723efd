#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/vehicle/signal.h"

namespace cs {

class AudioClip;
class AudioSource;
class Button;
class CarBehaviour;
class CarCollision;
class FilledSprite;
class GamePlayManager;
class GameObject;
class Label;
class Slider;
class SteeringWheel;
class VehicleController;
class Widget;

/// The driving scene's controller: the HUD, the stunt scoring, the pickups and zones the car
/// drives through, the distance meter and its saved totals, and the pause menu. It listens to
/// the player's car (`listenTo`): crashes are counted and passed on (a drift in progress is
/// lost), and the HUD's gear indicator shows a gear change under way. The scene builder fills
/// the references; every one may be missing (the test track sets only the gear indicator).
/// `TheManager::menuController` points at it while the scene runs. The car's ground and sound
/// links live in the scene's `DrivingSceneContext`.
///
/// The class is spread over one source file per concern: menu_controller.cpp (creation, start,
/// the frame, distances, the car's events), _hud (labels and gauges), _scoring (drifts and
/// jumps), _pickups (triggers the car drives through), _pause (pause menu, camera, toggles,
/// leaving).
class MenuController : public Component {
 public:
  /// The HUD's gear indicator and its two tints: normal, and while a gear change is under way.
  Ref<Widget> gearTriangle;
  Color gearTriangleColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color gearTriangleShiftingColor{1.0f, 0.55f, 0.1f, 1.0f};

  /// The chase camera's normal third-person field-of-view range, degrees, captured when the
  /// scene comes up (the scene's context carries the same range for the car's rules).
  static inline float defMinFOV = 55.0f;
  static inline float defMaxFOV = 70.0f;

  /// Starts hearing `car`'s events (and stops hearing the car heard before).
  void listenTo(CarBehaviour& car);

  /// The car hit something hard: `intensity` is the speed lost in one physics step, m/s. A
  /// drift in progress is lost ("HIT A WALL").
  void CrashedCar(float intensity);
  /// Crashes reported in this scene.
  int crashCount() const { return m_crashCount; }
  /// Intensity of the last crash, m/s; 0 before the first.
  float lastCrashIntensity() const { return m_lastCrashIntensity; }
  /// Raised by every `CrashedCar`, with its intensity (scoring, sounds and effects listen).
  Signal<float> crashed;

  // --- the scene ---------------------------------------------------------------------------
  /// Set by the world's manager: this scene runs the full driving rules (HUD, scoring, meter).
  GamePlayManager* gpm = nullptr;
  bool drivingScene = false;
  Ref<CarCollision> carCollision;
  float defaultCameraFar = 400.0f;

  // Distances of this run and the totals before it (kilometres).
  float mileMultiplier = 1.0f;
  float driveKM = 0.0f, driftKM = 0.0f, jumpKM = 0.0f;
  float startedDriveKM = 0.0f, startedCarDriveKM = 0.0f, startedDriftKM = 0.0f,
        startedJumpKM = 0.0f;
  Vec3 lastCarPosition{0.0f};

  // Stunt scoring.
  float scoreToShow = 0.0f;
  std::string scoreType;  ///< "drift" or "jump"
  bool driftActivated = false, jumpActivated = false;
  Vec3 prevDriftPoint{0.0f};
  Vec3 jumpedPoint{0.0f};
  float driftMultiplier = 1.0f;
  bool cashBonusActive = false;
  float bonusStartedScore = 0.0f;
  int bonusCashTemp = 0;
  float bestDriftScore = 0.0f, bestJumpScore = 0.0f;
  bool collidedDrifting = false;
  bool resetingCar = false, restartingCar = false;
  bool driftEventMode = false, wrongWay = false;
  /// This run's best drift and jump, metres (shown on the pause page).
  float runBestDrift = 0.0f, runBestJump = 0.0f;
  /// Why the last drift ended without pay, or was lost: "SPUN OUT", "HIT A WALL", "TOO SLOW",
  /// "STRAIGHTENED UP"; empty when it paid.
  std::string lastDriftEnd;

  bool paused = false;
  std::string currentCameraMode = "TPS";
  int currentCameraModeNumber = 0;
  bool headLightsOn = false;
  /// The slow orbit of camera spots round the car is showing.
  bool usingCinematicCamera = false;
  /// The random step of the last cinematic spot change (the first spot's index at the start).
  int previousCinematicRandom = 0;
  /// The black fade over a cinematic spot change.
  Ref<GameObject> cinematicFadeParent;

  // --- HUD and panels (scene objects) -----------------------------------------------------
  Ref<Label> speedLabel, speedUnitLabel, gearLabel, cashLabel, diamondLabel;
  Ref<FilledSprite> nosTankRate, nosTankRateTwo, nosTankRateThree;
  Ref<GameObject> nosParent, rpmArrowGui, hudParent, topBarParent;
  Ref<GameObject> scorePopupParent, cashBonusParent, bestScoreParent, extraNosParent;
  Ref<Label> scoreLabel, scoreTypeLabel, bonusCashLabel, extraNosLabel, bestScoreLabel,
      bestScoreTextLabel, driftEndLabel;
  Ref<GameObject> cashGroupParent, diamondGroupParent, mapCollectedParent;
  Ref<Label> generalCashLabel;
  Ref<GameObject> shopEntryParent;
  Ref<Label> shopTitleLabel, shopTextLabel;
  std::string shopSceneToOpen;
  Ref<GameObject> pauseParent, pauseGeneralParent, pauseSettingsParent;
  /// The underline of the pause page's tab in use.
  Ref<GameObject> pauseGeneralActivatedSprite, pauseSettingsActivatedSprite;
  Ref<Label> pauseDriveLabel, pauseDriftLabel, pauseJumpLabel, pauseBestLabel, kmUnitLabel;
  Ref<GameObject> faderParent;
  /// The scene's own sounds: crash voices, pickups, a lost drift.
  Ref<AudioSource> effectAudioSource;
  /// The gear buttons, shown in manual mode.
  Ref<GameObject> manualGearShiftingParent;
  /// The pause page's cash-video button, its cooldown ring's panel, the "cash added" notice
  /// and the ask-for-a-video box (hidden when a video starts).
  Ref<Button> rewardedVideoButton;
  Ref<GameObject> adTimerParent, rewardAdSuccessParent, askRewardedParent;
  /// The canvas the market is built under, made when it first opens (drawn over the pause menu).
  Ref<GameObject> marketCanvas;
  /// The scene shows its map panel with the market (the small map scenes).
  bool map = false;
  /// The event (challenge) panel is open; it comes back when the market closes.
  bool eventMenu = false;
  Ref<GameObject> eventPanelParent;

  // --- operations --------------------------------------------------------------------------
  void UseKM();
  void UseMile();
  /// Adds the straight distance since the last sample to `driveKM`.
  void UpdateDriveKM();
  /// Writes the distance totals: each is its value at scene start plus this run's, so writing
  /// again never counts twice.
  void SaveCurrentValues();
  void UpdateTopBar();
  /// Releases every driving input.
  void ResetCarInputs();
  /// Every sound of the car on or off (off while the pause menu or the market is up).
  void EnableCarSounds(bool enabled);

  // Scoring (menu_controller_scoring.cpp).
  void JumpedScore();
  void DriftingScore();
  void StartedScore();
  void FinishedJumpScore();
  void FinishedScore();
  void ExtraNos();
  void CashBonusArea();
  void CashBonusAreaEnter();
  void CashBonusAreaExit();
  void CollidedCar(const std::string& why);
  /// One of the crash voices ("Audios/CrashHuman/"), chosen at random.
  void PlayCrashHuman();
  void DisableScorePopup();

  // Pickups and zones (menu_controller_pickups.cpp).
  void GeneralCash(int amount);
  void DiamondCollect(const std::string& id);
  void GeneralItem(const std::string& type, const std::string& id);
  void ShopTrigger(const std::string& name, bool inside);
  void RestartZone(GameObject& target);
  void EnterShop();

  // Power-ups and car trouble (menu_controller_powerups.cpp).
  /// The engine smokes, and the HUD asks for a repair, below this share of the car's
  /// durability.
  static constexpr float kCrashedDurabilityShare = 0.3f;
  /// Rear-wheel grip (times the tyre's own, forwards and sideways) on burst tyres.
  static constexpr float kBurnedTyreGrip = 0.5f;
  /// The short notices of the three pickups: score doubled, car repaired, new tyres.
  Ref<GameObject> doubleScoreEffect, repairedEffect, tireEffect;
  /// The HUD's standing warnings: the engine is damaged, the rear tyres are burst.
  Ref<GameObject> crashedWarningParent, tireWarningParent;
  /// The engine smoke made by `CrashedCarFinished` (null while the engine is sound).
  Ref<GameObject> crashSmoke;
  /// What burst tyres add under the rear wheels: sparks off the rims, the burst, the bare rims.
  std::vector<Ref<GameObject>> rimSparkleObjects, tyreBurstObjects, bareRimObjects;
  /// The rear wheels' forward grip factor and sideways stiffness before the tyres burst (the
  /// first rear wheel's: both rear tyres are the same).
  float rememberedForwardGrip = 1.0f, rememberedSidewaysStiffness = 1.0f;

  /// A score doubler: the stunt being measured counts twice; the pickup is used up.
  void DoubleScoreTrigger(GameObject& trigger);
  /// A repair pickup: the body is repaired, the smoke and the warning go; the pickup is used up.
  void RepairCarTrigger(GameObject& trigger);
  /// A tyre pickup: burst rear tyres are whole again with their grip; the pickup is used up.
  void TireTrigger(GameObject& trigger);
  /// Hides the three pickup notices.
  void DisableEffects();
  /// The rear tyres burst: the rims spark and show bare, the rear grip halves. Once until a
  /// tyre pickup mends them.
  void BurnedTires();
  /// The engine is wrecked: smoke pours from under the bonnet and the HUD asks for a repair.
  void CrashedCarFinished();
  /// Game seconds before a used power-up pickup stands on the road again.
  static constexpr float kPowerUpRespawnSeconds = 45.0f;

  // Pause and the driving buttons (menu_controller_pause.cpp).
  void PauseGame();
  void PlayGame();
  void OpenPauseSettings();
  void OpenPauseGeneral();
  void ChangeCamera();
  void UseTPSCamera();
  void UseHoodCamera();

  // The cinematic view (menu_controller_camera.cpp).
  /// Real seconds the cinematic camera stays on one spot; the fade before a change lasts
  /// `kCinematicFadeSeconds`.
  static constexpr float kCinematicSpotSeconds = 6.0f;
  static constexpr float kCinematicFadeSeconds = 1.0f;
  /// Films the car from one of its cinematic spots, chosen at random, and moves on to another
  /// every `kCinematicSpotSeconds`. Without at least two spots the view stays as it is.
  void UseCinematicCamera();
  /// Starts the fade; `kCinematicFadeSeconds` later the camera jumps to another spot.
  void ChangeCinematicCameraPosition();
  void DisableCinematicFade();
  /// A car put back on the road (it left the world or fell through it) appears out of black:
  /// a cover over the view that clears in `kPutBackFadeSeconds`.
  void FadeInAfterPutBack();
  static constexpr float kPutBackFadeSeconds = 0.5f;
  /// The HUD's cinematic button: into the cinematic view, or back to third person.
  void CinematicButton();
  void HeadLightsButton();
  void EnableHeadLights();
  void DisableHeadLights();
  void AbsButton();
  void EspButton();
  void DriftGripButton();
  void ManualShiftingButton();
  void AutomaticShiftingButton();
  void EnableManualShifting();
  void EnableAutomaticShifting();
  void GearUp();
  void GearDown();
  void ResetCar();
  void RepairCar();
  void RestartGameButton();
  void BackToGarageButton();
  /// Saves the run's totals and loads `scene` through the loading scene.
  void LeaveScene(const std::string& scene);

  // Toggle markers, selector colours, the inside view, music and leaving with a fade
  // (menu_controller_toggles.cpp).
  /// The on and off markers of the pause page's toggles; drift and grip mark the handling.
  Ref<GameObject> headlightsOnObject, headlightsOffObject, absOnObject, absOffObject, espOnObject,
      espOffObject, driftOnObject, gripOnObject;
  /// The HUD's headlight button: white while the lights are on, grey while off.
  Ref<Widget> headLightButton;
  Color headLightOnColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color headLightOffColor{0.45f, 0.47f, 0.5f, 1.0f};
  /// The gear-mode and unit selectors, tinted with the activated or the default colour.
  Ref<Widget> EnableManualShiftingButton, EnableAutomaticShiftingButton, kmButton, mileButton;
  Color controllerActivatedColor{1.0f, 0.40f, 0.08f, 1.0f};
  Color controllerDefaultColor{0.17f, 0.20f, 0.26f, 0.96f};
  /// The fade over the screen while the scene is left.
  Ref<GameObject> sceneLoadFade;
  /// Real seconds the fade runs before the loading scene is loaded.
  static constexpr float kLeaveFadeSeconds = 0.3f;
  /// The scene's music, looped from 0.1 s after the start; muted while paused.
  std::shared_ptr<const AudioClip> musicClip;
  /// The HUD's own video button (with its cooldown ring); gone once watched this run.
  Ref<GameObject> rewardedVideoGameplayButtonObject;

  /// The camera inside the car, at the driver's eyes.
  void UseInsideCamera();
  /// The HUD's inside-view button: into the car, or back to third person.
  void InsideCameraButton();
  /// The toggle markers and selector tints from the car's state.
  void RefreshToggleMarkers();

  // Device settings of the pause page (menu_controller_device_settings.cpp), saved under
  // "TouchControlsMode" and "CounterSteerAssist" and applied at once.
  /// Steps the touch controls' mode: automatic (hidden while keys or a pad drive), always shown,
  /// always hidden.
  void TouchControlsButton();
  /// Switches the keys' and pads' counter-steer assist on or off.
  void SteerAssistButton();
  void RefreshDeviceMarkers();
  /// The touch mode's marker (AUTO, ON, OFF) and the assist's on and off markers.
  Ref<Label> touchControlsMarker;
  Ref<GameObject> steerAssistOnObject, steerAssistOffObject;
  /// Restart and leave: the fader and the fade, then (`kLeaveFadeSeconds` later, real time)
  /// the loading scene with this scene, or the garage, to load next.
  void RestartFull();
  void RestartGame();
  void BackToGarage();
  /// A restart or a return to the garage is under way.
  bool leaving() const { return !m_leaveTo.empty(); }

  // The gift offer: a video for a gift that grows with what was picked up since the last one
  // (menu_controller_gift.cpp).
  /// The HUD's plain gift button and the upgraded one (after a pickup).
  Ref<GameObject> gift1, gift2;
  /// The box that says what the video gives, and the notice of what it gave.
  Ref<GameObject> giftAskParent, giftSuccessParent;
  /// Pays for a gift video, when the video cooldown is more than this full.
  static constexpr float kGiftCooldownShare = 0.9f;

  /// The gift button for the offer as it stands, and the advert glue told both offers show.
  void ShowGiftOffer();
  /// Shows the plain gift button (`normal`) or the upgraded one.
  void ChangeGiftBtn(bool normal);
  /// A pickup grows the offer: cash adds the cash part, a diamond the diamond part.
  void GrowGiftOffer(bool cash);
  /// The gift button: the box that says what the video gives.
  void OpenGiftOffer();
  void CloseGiftOffer();
  /// The box's watch button.
  void AskRewarded();
  /// A video on the plain placement (no pickups) or the bonus one; the result comes to
  /// `HandleShowResultDiamond` with index 1 (plain) or 2 (upgraded).
  void ShowRewardedVideoDiamond();
  /// A watched video pays by the offer: nothing picked up 1 diamond, a diamond 5, cash 1,000,
  /// both 5 diamonds and 1,000 cash, only while the cooldown is nearly full (otherwise, as for
  /// a failed video, nothing changes and no notice shows).
  void HandleShowResultDiamond(bool success, int index);

  // The pause settings' sliders (menu_controller_settings.cpp).
  /// The settings page's sliders: steering sensitivity (of the controller type in use), GUI
  /// size, audio volume, view distance.
  Ref<Slider> steeringSensitivitySlider, guiSizeSlider, audioVolumeSlider, viewDistanceSlider;
  /// The on-screen steering wheel (its full-lock angle follows its sensitivity).
  Ref<SteeringWheel> steeringWheel;
  /// The HUD pieces the GUI size scales.
  std::vector<Ref<GameObject>> guiScalePivots;
  /// The music, whose volume is the audio setting.
  Ref<AudioSource> musicAudioSource;
  /// The chase camera's third-person height before the view-distance setting (0: not yet read).
  float stockTpsHeight = 0.0f;

  /// Slider handlers: each saves its setting and applies it at once (the view distance when
  /// play resumes). A sensitivity saves slider − 0.5, the GUI size slider − 0.6, the audio
  /// volume the slider value, the view distance slider × 0.5 + 0.87.
  void SetArrowSensitivity(float value);
  void SetSteeringWheelSensitivity(float value);
  void SetTiltSensitivity(float value);
  /// The steering slider: the sensitivity of the saved controller type.
  void SetSteeringSensitivity(float value);
  void SetGuiSizeValue(float value);
  void SetAudioVolume(float value);
  void SetCameraViewDistance(float value);
  /// Scales every GUI pivot to (g × 0.2 + 1) × 0.95 for the saved GUI size g.
  void SetGuiSizes();
  /// Shows the saved settings on the sliders (without saving them again).
  void ShowSavedSettings();
  /// The chase camera's distance and height from the saved view distance.
  void ApplyViewDistance();

  // The cash video and the market (menu_controller_market.cpp).
  /// Cash paid for one watched pause-page video.
  static constexpr int kRewardedVideoCash = 2000;
  /// Asks the advert glue for a video on the pause placement; the result comes to
  /// `HandleShowResult`. Without the glue nothing happens.
  void ShowRewardedVideoCash();
  /// A watched video (`success`) pays `kRewardedVideoCash` once, when the cooldown was full, and
  /// empties the cooldown; a video closed early pays nothing.
  void HandleShowResult(bool success);
  /// Opens the market over the frozen game (time scale 0, car off, HUD and pause page hidden).
  void OpenMarket();
  /// The market was closed: back to the pause page when paused, else back to driving.
  void CloseMarket();
  /// Back to driving from the market's ask box.
  void CloseMarketAsk();
  /// The market is open (opened from this scene and not closed yet).
  bool marketOpen() const { return m_marketOpen; }

  /// The driving scene's creation step (after the world's manager built the car): units,
  /// the run's starting totals, headlights off. Sets `drivingScene`.
  void createDrivingScene();
  void awake() override;
  void start() override;
  void onEnable() override;
  void update() override;
  void onDestroy() override;

 private:
  VehicleController* car() const;
  Vec3 carPosition() const;
  void updateHud();
  void updateScoring();
  void refreshPauseLabels();
  void showDriftEnd(const std::string& why);
  void runTimers(float dt);
  void finishRespawn();
  void startLeaving(const std::string& scene);
  void runLeaveAndMusic();
  /// Engine smoke on and off with the car's durability; used pickups back when their time is up.
  void watchCarTrouble();
  void usePickup(GameObject& trigger);
  void clearBurnedTyres();
  void holdBurnedTyreGrip();

  void stopListening();
  void watchMarket();
  /// Reads `stockTpsHeight` from the chase camera, undoing the saved view distance's share.
  void captureStockTpsHeight();
  /// Leaves the cinematic view (its spots hidden), before another view takes the camera.
  void leaveCinematic();
  void runCinematic();
  void moveToCinematicSpot(int index);

  Ref<CarBehaviour> m_car;
  uint32_t m_crashConnection = 0, m_shiftConnection = 0, m_gearConnection = 0;
  int m_crashCount = 0;
  float m_lastCrashIntensity = 0.0f;
  float m_meterClock = 0.0f;
  bool m_hadDriveSample = false;
  float m_driftPeakSpeed = 0.0f;  ///< km/h, of the drift being measured
  float m_driftLowSpeedTime = 0.0f;
  bool m_spunOut = false;
  bool m_driftLost = false;  ///< the drift being measured hit something: its reason stands
  /// Game times at which a paused drift is checked again (one per paused frame), and at which
  /// a closed stunt's cash bonus is paid.
  std::vector<std::shared_ptr<const AudioClip>> m_crashVoices;
  std::shared_ptr<const AudioClip> m_cashClip, m_smallCrashClip;
  std::vector<double> m_driftChecks;
  std::vector<double> m_bonusPayouts;
  double m_clock = 0.0;        ///< game seconds since the scene started
  float m_needleAngle = 1.0f;  ///< degrees last shown by the rev needle (1: none yet)
  double m_respawnAt = 0.0;    ///< a restart zone's respawn is due then (0: none)
  Ref<GameObject> m_respawnTarget;
  double m_lostUntil = 0.0;  ///< a lost drift shows "LOST!" until then
  bool m_marketOpen = false;
  double m_cinematicChangeAt = 0.0;  ///< real time of the next fade (0: none)
  double m_cinematicMoveAt = 0.0;    ///< real time the fade ends in a new spot (0: none)
  int m_cinematicSpot = -1;
  std::string m_leaveTo;    ///< the scene a restart or garage fade leads to (empty: none)
  double m_leaveAt = 0.0;   ///< real time the fade ends
  double m_musicAt = -1.0;  ///< game time the music starts (below 0: started or none)
  /// Used power-up pickups and the game time each comes back.
  std::vector<std::pair<Ref<GameObject>, double>> m_usedPickups;
};

}  // namespace cs
