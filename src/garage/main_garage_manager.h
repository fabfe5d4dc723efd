#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cars/stock_car_properties.h"
#include "garage/garage_ui.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/tween.h"

namespace cs {

class CarKeeper;
class GarageCustomization;
class MapKeeper;
class PartKeeperSimple;
class Label;

/// One car of the showroom's line-up: its built model and catalogue record.
struct GarageCar {
  Ref<GameObject> object;
  StockCarProperties record;
  Ref<CarKeeper> keeper;
  Ref<PartKeeperSimple> partKeeper;
};

/// Runs the garage scene: builds the line-up, restores the settings, moves the camera between
/// the menus' viewpoints and serves every menu (showroom and purchase, upgrades, drive and maps,
/// settings and prompts). Its operations are the scene's button actions; the scene's objects are
/// in `ui`, laid out by the garage scene builder. Split by menu over main_garage_*.cpp and
/// garage_*.cpp.
class MainGarageManager : public Component {
 public:
  /// The upgrade tracks in panel order, with their saved key suffixes and price units.
  struct UpgradeTrack {
    const char* name;       ///< "ENGINE"
    const char* keySuffix;  ///< "CurrentEngineLevel"
    int priceUnit;          ///< cash per step per level per car class
  };
  static constexpr std::array<UpgradeTrack, 6> kUpgradeTracks = {{
      {"ENGINE", "CurrentEngineLevel", 400},
      {"TURBO", "CurrentTurboLevel", 300},
      {"TIRES", "CurrentTireLevel", 250},
      {"TRANSMISSION", "CurrentTransmissionLevel", 300},
      {"NITRO", "CurrentNitroLevel", 500},
      {"SUSPENSION", "CurrentSuspensionLevel", 200},
  }};
  static constexpr int kMaxUpgradeLevel = 20;
  static constexpr float kMileMultiplier = 0.621371f;
  /// Camera moves last this long, seconds, with a cubic ease in and out.
  static constexpr float kCameraTweenSeconds = 1.0f;
  /// Design pixels between two map cards of the carousel.
  static constexpr float kMapCardSpacing = 430.0f;
  /// The garage set the time of day once in this run.
  static inline bool hourSet = false;
  /// Garage creations in this run.
  static inline int mainGarageOpenedCount = 0;

  GarageUi ui;
  /// The customisation menu's pages, built beside the garage by the scene builder.
  Ref<GarageCustomization> customization;
  /// Builds one map card (a copy of the scene's card template) under the carousel's content.
  std::function<GameObject&(GameObject& content, const MapKeeper& record)> makeMapCard;
  Color activeButtonColor{1.0f, 0.40f, 0.08f, 1.0f};
  Color deactiveButtonColor{0.17f, 0.20f, 0.26f, 0.96f};
  Color controllerActivatedColor{1.0f, 0.40f, 0.08f, 1.0f};
  Color controllerDefaultColor{0.17f, 0.20f, 0.26f, 0.96f};

  // --- state --------------------------------------------------------------------------------
  std::string currentMenu = "Garage";
  std::string currentAltMenu;
  std::string currentCustomizationMenu = "Main";
  std::string currentTuningType = "Visual";
  std::vector<GarageCar> cars;
  int currentCarNumber = 0;
  int currentDirection = 0;
  std::string currentCarID;
  StockCarProperties scp;
  bool garageLoaded = false;
  float mileMultiplier = 1.0f;
  float cameraStartZ = 0.0f;
  Vec3 startedCameraCenterPos{0.0f};
  Vec3 startCamCenterPosition{0.0f};
  Vec3 startCamPivotPosition{0.0f};
  Vec3 camAnimStartPosition{0.0f};
  int currentPrice = 0;
  int currentCustomizationPrice = 0;
  int num = 0;  ///< stars chosen in the rating panel
  bool marketOpen = false;
  // Maps.
  std::vector<Ref<GameObject>> mapParents;
  std::vector<Ref<MapKeeper>> mapKeepers;
  std::vector<Ref<Label>> mapKMLabels;
  int currentMapArrayNo = 0;

  // --- lifecycle (main_garage_manager.cpp) ----------------------------------------------------
  void start() override;
  void onEnable() override;
  void update() override;

  // --- navigation (main_garage_menus.cpp) ---------------------------------------------------
  void OpenFirstMenu();
  void OpenCars();
  void SelectCarButton();
  void LookButton();
  void OpenSettings();
  void BackButton();
  void SetActiveAllButtons(bool active);
  void ExitGameButton();
  void ExitGame();
  void CloseQuit();
  void OpenMessage(const std::string& message);
  void CloseMessage();
  void DisableMessage();
  void MainWarning(const std::string& warningMessage);
  void CloseWarning();
  void CloseRewardedAdSucces();
  void ChangeTitle(const std::string& text);
  void TweenCamera(float rotationY, float positionZ, float positionY, float positionX,
                   float rotationX);
  /// Any camera move still running (presses wait for it).
  bool cameraMoving() const;
  void OpenMarket();
  void CloseMarket();
  void DisableBlur();
  void UpdateMainLabels();
  void KeepCarSamePlace();
  /// The customisation menu (garage_paint_menu.cpp and its neighbours) takes it from here.
  void OpenVisual();
  void OpenParts();

  // --- showroom and purchase (garage_showroom.cpp) ------------------------------------------
  void InstantiateCars();
  void UpdateShowingCar();
  void ShowNextCar() { step(1); }
  void ShowPreviousCar() { step(-1); }
  void SetActiveArrows();
  void UpdateCarValues();
  void UpdatePerformanceBars();
  void UpdateMaterials();
  void UpdateCarLeds();
  void BuyCar();
  void BuyNo();
  void ConfirmYes();
  void BuyCarYes();
  void ClosePurchased();
  void ToCustomize();
  void TryCar();
  void ShowRewardVideo_gold();
  void ShowRewardedVideo();
  void HandleShowResult(bool finished, int index);
  void NotEnoughCash();
  /// The shown car's statistics labels, each × `mileMultiplier` when `convertAll`, else only
  /// the total drive.
  void WriteStatistics(bool convertAll);
  /// The shown car is owned (bought, won or on trial).
  bool shownCarOwned() const;
  /// The lock panel fades in over a car that is not owned; the menus it needs go off.
  void showLockedView();

  // --- upgrades (garage_upgrades.cpp) -------------------------------------------------------
  void OpenUpgrade();
  void UpgradeEngine() { Upgrade(0); }
  void UpgradeTurbo() { Upgrade(1); }
  void UpgradeTires() { Upgrade(2); }
  void UpgradeTransmission() { Upgrade(3); }
  void UpgradeNitro() { Upgrade(4); }
  void UpgradeSuspension() { Upgrade(5); }
  void Upgrade(int track);
  void DisableUpgradeVisual();
  /// Price of the next step of `track` at `level` on a car of class `carLevel`.
  static int upgradePrice(int track, int level, int carLevel);
  /// The current level of `track` in `TheManager`.
  static int upgradeLevel(int track);

  // --- drive and maps (garage_maps.cpp) -----------------------------------------------------
  void DriveButton();
  void FreeModeButton();
  void TrafficModeButton();
  void OpenMapsButton();
  void OpenMaps();
  void BackToCarsButton();
  void ClickedMapArrowLeft();
  void ClickedMapArrowRight();
  void SelectMap();
  void UnlockMap();
  void UnlockMapYes();
  void SetActiveMapArrows();
  void UpdateKMLabels();
  /// Centres the carousel on card `index` (and makes it the centred one).
  void centerMap(int index, bool immediate = false);

  // --- settings and prompts (garage_settings.cpp) -------------------------------------------
  void UseKM();
  void UseMile();
  void ActivateArrowsController() { setController(0); }
  void ActivateSteeringController() { setController(1); }
  void ActivateTiltController() { setController(2); }
  void ManualShiftingButton();
  void AutomaticShiftingButton();
  void LowGraphics() { setGraphics(0); }
  void MediumGraphics() { setGraphics(1); }
  void HighGraphics() { setGraphics(2); }
  void SetCameraViewDistance();
  void SetAudioVolume() {}
  void SetGraphicsQuality();
  void OpenControls();
  void CloseControls();
  void ShowRatePanel();
  void OnStarClick(GameObject& star);
  void OpenStore();
  /// Opens the enjoying prompt at its first question (the settings' FEEDBACK button).
  void AskIfEnjoying();
  void EnyingButton();
  void NotEnyingButton();
  void ReviewButton();
  void NoReviewButton();
  void OpenFacebookFromWindow();
  void OpenTwitterFromWindow();
  void AskForFollowing();
  void OpenFacebookFromWindowAsk();
  void OpenTwitterFromWindowAsk();
  void DisableEnyingAsk();
  void DisableFollowAsk();
  void OpenFacebook();
  void OpenTwitter();
  void OpenPrivacyPolicy();
  void CloseCareerCreatedParent();
  void DisableCareerCreatedParent();

 private:
  void step(int direction);
  void setController(int type);
  void setGraphics(int level);
  void colourChoice(const std::array<Ref<Button>, 3>& buttons, int selected);
  void showOwnedView(bool customizable);
  void refreshUpgradeRow(int track);
  void applyUnitLabels(const char* distance, const char* speed);
  void buildMapCards();
  /// A press that must not act: a camera move runs, a modal panel or the settings are open
  /// (a press on a menu behind them, hidden but still wired, opens nothing).
  bool busy() const;
  /// The shown car's record (or car "010"'s stand-in when the line-up is empty).
  const StockCarProperties* shownRecord() const;

  Routine firstFrameRoutine();
  Routine musicRoutine();
  Routine titleRoutine(std::string text);
  Routine keepCarRoutine();
  Routine openMapsRoutine();
  Routine backToCarsRoutine();
  Routine leaveRoutine(std::string scene);

  std::vector<TweenId> m_cameraTweens;
  RoutineHandle m_titleRoutine;
  bool m_leaving = false;              ///< a drive is starting: every press is ignored
  bool m_mapsBusy = false;             ///< the maps menu is opening or closing
  bool m_offerBeforeControls = false;  ///< the video offer showed when the Controls page opened
};

}  // namespace cs
