#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace cs {

class AudioClip;
class AudioSource;
class Button;
class Camera;
class FilledSprite;
class GameObject;
class Label;
class ScrollView;
class SignDays;
class Slider;
class Widget;

/// One upgrade track's row of the upgrade panel.
struct UpgradeTrackUi {
  Ref<Label> levelLabel;
  Ref<Label> priceLabel;
  Ref<FilledSprite> fillCircle;
  Ref<GameObject> maxObject;
  Ref<Button> button;
};

/// What the garage scene lays out and the garage's controller reads: every panel, label,
/// button, slider, pivot, sound and camera object, by role. The scene builder fills it once;
/// the controller never creates any of them (the map cards are copies of `makeMapCard`'s).
struct GarageUi {
  // Camera rig and the line-up's place.
  /// What the camera orbits; it moves in the space of the camera rig, whose scale fits the
  /// menus' viewpoints to the studio.
  Ref<GameObject> cameraCenter;
  Ref<GameObject> myCamera;           ///< the camera object, moved in its parent's space
  Ref<GameObject> cameraRotatePivot;  ///< turned by dragging
  Ref<GameObject> camAnimPivot;       ///< moved by the look view
  Ref<GameObject> screenRatioPivot;   ///< pushed back on narrow screens
  Ref<Camera> camera;
  Ref<GameObject> carPosition;  ///< parent of the line-up
  Ref<GameObject> cameraDragButton;
  Ref<GameObject> sun;  ///< the key light (its shadows are switched off in the menus)

  // Always on screen.
  Ref<GameObject> mainMenuParent;  ///< every garage menu (hidden under the market)
  Ref<Label> titleLabel;
  Ref<Label> cashLabel;
  Ref<Label> diamondLabel;
  Ref<GameObject> topLeftButtons;
  Ref<GameObject> backButton;
  Ref<Button> settingsButton;
  Ref<Button> marketButton;

  // First menu and cars menu.
  Ref<GameObject> firstMenu;
  Ref<Button> firstMenuLeftArrow;
  Ref<Button> firstMenuRightArrow;
  Ref<GameObject> carsMenu;
  Ref<GameObject> carSelection;  ///< the showroom arrows' group
  Ref<Button> leftArrow;
  Ref<Button> rightArrow;
  Ref<Label> carNameLabel;
  Ref<GameObject> customizationButtons;
  Ref<GameObject> carDashboard;
  Ref<Label> totalDriveLabel;
  Ref<Label> bestDriftLabel;
  Ref<Label> bestJumpLabel;
  Ref<GameObject> performanceBars;
  Ref<GameObject> accelerationBar;
  Ref<GameObject> handlingBar;
  Ref<GameObject> offroadBar;
  Ref<Button> mapsButton;
  Ref<Button> driveButton;
  Ref<Button> selectButton;  ///< makes the shown car the current one (owned cars only)
  Ref<GameObject> leftVideoButton;
  Ref<GameObject> lookMenu;
  Ref<GameObject> mainButtonsPivot;

  // Lock and purchase.
  Ref<GameObject> lockPanel;
  Ref<GameObject> cashPricePanel;
  Ref<Label> cashPriceLabel;
  Ref<GameObject> diamondPricePanel;
  Ref<Label> diamondPriceLabel;
  Ref<GameObject> buyConfirmPanel;
  Ref<GameObject> buyConfirmPivot;
  Ref<GameObject> confirmCashPart;
  Ref<GameObject> confirmDiamondPart;
  Ref<Label> confirmPriceLabel;
  Ref<Label> confirmBankLabel;
  Ref<Label> confirmDiamondPriceLabel;
  Ref<Label> confirmDiamondBankLabel;
  Ref<GameObject> purchasedPanel;
  Ref<GameObject> purchasedPivot;
  Ref<GameObject> purchasedBackground;
  Ref<GameObject> purchasedVortex;
  Ref<GameObject> tryCarButton;
  Ref<GameObject> rewardOfferPanel;
  Ref<GameObject> rewardSuccessPanel;
  Ref<GameObject> rewardSuccessDiamond;
  Ref<GameObject> rewardSuccessCash;
  Ref<GameObject> bankAdvisorParent;

  // Upgrades: engine, turbo, tyres, transmission, nitro, suspension.
  Ref<GameObject> upgradePanel;
  std::array<UpgradeTrackUi, 6> upgradeTracks;
  Ref<GameObject> nitroUnlockedParent;
  Ref<GameObject> nitroLockedParent;
  Ref<GameObject> upgradeEffect;
  Ref<GameObject> upgradeEffectArrow;

  // Drive and maps.
  Ref<GameObject> driveMenu;
  Ref<GameObject> driveModePivot;
  Ref<GameObject> mapsMenu;
  Ref<ScrollView> mapScroll;
  Ref<GameObject> mapMenuPivot;  ///< the cards' layout pivot, gone once the cards are built
  Ref<Button> leftMapArrow;
  Ref<Button> rightMapArrow;
  Ref<Button> nextMapButton;
  Ref<GameObject> mapUnlockedPanel;
  Ref<GameObject> mapUnlockedPivot;

  // Settings and prompts.
  Ref<GameObject> settingsPanel;
  Ref<Button> kmButton;
  Ref<Button> mileButton;
  std::array<Ref<Button>, 3> controllerButtons;  ///< arrows, steering wheel, tilt
  std::array<Ref<Button>, 3> graphicsButtons;    ///< low, medium, high
  Ref<Button> manualButton;
  Ref<Button> automaticButton;
  Ref<Slider> viewDistanceSlider;
  std::vector<Ref<Label>> kmLabels;
  std::vector<Ref<Label>> kmhLabels;
  Ref<GameObject> controlsPage;
  Ref<GameObject> ratePanel;
  std::array<Ref<GameObject>, 5> stars;  ///< "star1".."star5", each with its lit mark first
  Ref<GameObject> askForEnyingParent;
  Ref<GameObject> askForEnyingPivot;
  Ref<GameObject> enyingPivot;
  Ref<GameObject> notEnyingPivot;
  Ref<GameObject> enyingFollowPivot;
  Ref<GameObject> thanksForEnyingPivot;
  Ref<GameObject> askForFollowingParent;
  Ref<GameObject> askForFollowingPivot;
  Ref<GameObject> thanksForFollowingPivot;
  Ref<GameObject> careerCreatedParent;

  // Messages, faders and the market's frame.
  Ref<GameObject> messagePanel;
  Ref<GameObject> messagePivot;
  Ref<Label> messageLabel;
  Ref<GameObject> warningPanel;
  Ref<Label> warningLabel;
  Ref<GameObject> quitPanel;
  Ref<GameObject> quitPivot;
  Ref<GameObject> startFader;
  Ref<GameObject> loadingFader;
  Ref<GameObject> closingFader;
  Ref<GameObject> nextFader;
  Ref<GameObject> frozenImage;
  Ref<GameObject> overlay;      ///< holds the shared market and the daily sign-in, over the menus
  Ref<GameObject> signInPanel;  ///< the daily sign-in's panel
  Ref<SignDays> signDays;

  // Sounds.
  Ref<AudioSource> musicSource;
  Ref<AudioSource> effectsSource;
  Ref<AudioSource> clickSource;
  std::shared_ptr<const AudioClip> introClip;
  std::shared_ptr<const AudioClip> loopClip;
  std::shared_ptr<const AudioClip> carPurchasedClip;
  std::shared_ptr<const AudioClip> upgradeClip;
  std::vector<std::shared_ptr<const AudioClip>> installPartClips;
};

}  // namespace cs
