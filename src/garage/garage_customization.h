#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "garage/customization_rules.h"
#include "garage/hsb_color.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class Button;
struct GarageCar;
class ColorPickerButton;
class Label;
class MainGarageManager;
class Material;
class SaveStore;
class Slider;
class Sprite;
class TuningColorSetter;
class TuningStanceSetter;
class Widget;
class AudioClip;
struct Image;

/// The camera of one page: the centre's yaw, the camera's z, y and x, the centre's pitch, as
/// the pages' tables give them (a camera in front of the centre looking back at it).
struct CameraView {
  float rotationY, positionZ, positionY, positionX, rotationX;
};
/// The group pages' view.
inline constexpr CameraView kGroupView{-140.0f, -4.5f, 0.2f, 0.0f, 5.0f};
/// Moves the garage's camera to a page's view (converted for the garage's own rig).
void tweenPageCamera(MainGarageManager& g, const CameraView& view);

/// The customisation menu's objects, laid out by the garage scene builder.
struct CustomizationUi {
  Ref<GameObject> menu;           ///< the whole menu ("CUSTOMIZE")
  Ref<GameObject> visualButtons;  ///< the group buttons of page "Main"
  Ref<GameObject> paintButtons;   ///< the paint page's part buttons
  Ref<GameObject> metalButtons;   ///< the metal page's part buttons
  Ref<GameObject> metalSelector;  ///< the finishes (`MetallicButton`s)
  Ref<GameObject> vinylButtons;   ///< the vinyl families of page "VinylsMain"
  Ref<GameObject> partsButtons;   ///< the parts menu's page "Main": spoilers and hoods
  Ref<GameObject> vinylSelector;  ///< the vinyl on show: arrows, name and dots
  Ref<Label> vinylNameLabel;
  Ref<Button> previousVinylButton;
  Ref<Button> nextVinylButton;
  Ref<GameObject> partSelectorDots;            ///< one dot per item of the selector
  std::vector<Ref<Sprite>> selectorDots;       ///< the dots made so far (reused, then hidden)
  std::shared_ptr<const AudioClip> paintClip;  ///< a paint, metal, tint or vinyl bought
  std::shared_ptr<const AudioClip> selectorClickClip;  ///< stepping through vinyls or parts
  Ref<GameObject> tintSlider;                          ///< its group (slider and percentage)
  Ref<Slider> tint;
  Ref<Label> tintPercent;
  Ref<GameObject> picker;          ///< hue strip, field, swatch, hex and recent colours
  Ref<GameObject> softnessSlider;  ///< its group (slider and percentage)
  Ref<Slider> softness;
  Ref<Label> softnessPercent;
  Ref<Sprite> swatch;  ///< the chosen colour beside the page
  Ref<Label> hexLabel;
  std::vector<Ref<Sprite>> recentSwatches;  ///< pressed to take that colour again
  Ref<GameObject> stancePanel;              ///< camber and height sliders with their percentages
  Ref<Label> camberPercent;
  Ref<Label> heightPercent;
  Ref<GameObject> rimsPanel;  ///< the rim selector and the size buttons
  Ref<Label> rimNameLabel;
  Ref<Label> rimSizeLabel;
  Ref<Button> previousRimButton;
  Ref<Button> nextRimButton;
  Ref<Button> largerRimButton;
  Ref<Button> smallerRimButton;
  Ref<GameObject> customizationPanel;  ///< the purchase panel: price, cash and video buttons
  Ref<Label> nameLabel;
  Ref<GameObject> costPanel;
  Ref<Label> customizationCostLabel;
  Ref<GameObject> installButton;
  Ref<Label> installTextLabel;
  Ref<GameObject> videoButton;
  Ref<GameObject> installedSprite;
  Ref<GameObject> paintedSprite;
};

/// The customisation menu of the garage ("Visual"): the paint pages with the colour picker and
/// their purchase, cash or video. Every change is a live preview on the car's shared materials
/// until it is paid for; leaving a page unpaid paints the saved look back. A component beside
/// the garage's controller, which forwards its customisation buttons and back presses here.
class GarageCustomization : public Component {
 public:
  /// The most colours the recent row keeps (newest first).
  static constexpr size_t kRecentColours = 6;

  Ref<MainGarageManager> mgm;
  Ref<TuningColorSetter> tcs;
  Ref<TuningStanceSetter> stance;
  CustomizationUi ui;

  // --- state ----------------------------------------------------------------------------------
  std::string currentCustomizationName;
  int currentCustomizationPrice = 0;
  /// The metal page's base price (a finish multiplies it, and the car's class).
  int currentMetalPrice = 0;
  // Rims page state: every rim model on the four wheels, every tyre size likewise.
  std::vector<std::string> rimIDs;
  std::vector<int> rimPrices;
  std::vector<std::array<Ref<GameObject>, 4>> showingRims;
  std::vector<std::string> tireIDs;
  std::vector<std::array<Ref<GameObject>, 4>> showingTires;
  int currentArrayNumber = 0;  ///< the rim on show
  int currentRimSizeLevel = tuning::kStockRimSizeLevel;
  std::string selectedTireSizeID;
  bool rimEditing = false;
  // Vinyl page state: the family on show, its textures (kept once loaded), the vinyl on show
  // and the one fitted to the car (-1000 when the car's vinyl is of another family).
  std::string vinylFamily;
  std::vector<std::pair<std::string, std::shared_ptr<const Image>>> showingVinyls;
  int vinylIndex = 0;
  int rememberedVinylIndex = -1000;
  // Body parts page state: the kind on show and the option on show / fitted (saved).
  bool partsSpoilers = true;
  int partIndex = 0;
  int rememberedPartIndex = -1000;
  /// Colours bought or tried in this garage visit, newest first.
  std::vector<Color> recentColors;

  // --- button actions (garage_paint_menu.cpp) -----------------------------------------------
  void OpenVisual();
  void OpenPaint();
  void OpenFullPaint();
  void OpenRimPaint();
  void OpenCaliperPaint();
  void OpenHoodPaint();
  void OpenRoofPaint();
  void OpenSpoilerPaint();
  // Metal, LEDs and window tint (garage_metal_menu.cpp).
  void OpenMetal();
  void OpenFullMetal();
  void OpenRimMetal();
  void OpenHoodMetal();
  void OpenRoofMetal();
  void OpenSpoilerMetal();
  void OpenCaliperMetal();
  /// A finish was chosen on the metal page (its `MetallicButton` already plated the part).
  void MetalChosen(int priceMultiplier);
  void OpenLeds();
  void OpenWindowTint();
  /// The tint slider moved (applied with the next pick).
  void TintChanged(float slider);

  // Vinyls (garage_vinyl_menu.cpp).
  void OpenVinyls();
  void OpenPlainVinyls();
  void OpenColorfulVinyls();
  void OpenCamouflageVinyls();
  /// The selector's arrows, shared by the vinyl and the body part pages.
  void NextItem();
  void PreviousItem();
  /// Lays the vinyl on show over the body, bonnet and roof in white, the picker shown for every
  /// vinyl but the blank one.
  void UpdateShowingTexture();

  // The parts menu ("PARTS"): spoilers and hoods (garage_parts_menu.cpp).
  void OpenParts();
  void OpenSpoilers();
  void OpenHoods();

  // Stance (garage_stance_menu.cpp).
  void OpenTuningStance();
  /// The stance sliders' percentage labels follow them.
  void StanceSlidersChanged();
  /// The car's saved camber and height, each replaced by the car's stock value (with one
  /// message, when `report`) when it is outside what the sliders can set.
  std::pair<float, float> savedStance(bool report) const;
  /// Shows the shown owned car on its saved stance (the showroom calls it as a car comes on show).
  void showSavedStance();

  // Rims and tyre sizes (garage_rims_menu.cpp).
  void OpenRims();
  void NextRim() { stepRim(1); }
  void PreviousRim() { stepRim(-1); }
  void LargerRimButton();
  void SmallerRimButton();
  /// Previews tyre size `tireSizeID` on the four wheels and scales every rim to it.
  void SetRimSize(const std::string& tireSizeID);

  /// Pay with cash: opens the confirmation (or the market when the cash is short).
  void ConfirmationAskCustomization();
  /// Pay by watching a video: a finished video applies the item without charging cash.
  void ConfirmCustomizationVideo();
  /// The confirmation's yes: charges the price and saves the item.
  void BuyCustomizationYes();
  /// The softness slider moved (it does not re-apply by itself: the next pick does).
  void SoftnessChanged(float slider);
  /// One of the recent colours was pressed.
  void PickRecent(size_t index);
  /// The picker was touched: the install button and the cost come back.
  void PickerTouched();
  /// The back action while the menu is open: closes the page (restoring the saved look) or the
  /// menu. False when the menu is not open.
  bool Back();
  /// The picker's colour changed: the swatch and the hex value follow it.
  void showColorFromPicker(const HSBColor& color);

  /// The page on show: "Main", the group pages "PaintMain", "MetalMain" and "VinylsMain", or an
  /// item page "Paint", "Metal", "Vinyls", "Leds", "WindowTint", "TuningStance" or "Rims".
  const std::string& page() const { return m_page; }

 private:
  struct PaintPage;
  struct MetalPage;
  void openPaintPage(const PaintPage& page);
  void openMetalPage(const MetalPage& page);
  void openVinylPage(const char* family, const char* name, int basePrice);
  void stepVinyl(int direction);
  /// Opens the customisation menu, or with `parts` the parts menu, on its page "Main".
  void enterMenu(bool parts);
  void openPartPage(bool spoilers);
  void stepPart(int direction);
  /// Fits option `index` of the page's kind on the shown car (-1: the saved part).
  void showPart(int index);
  void refreshPartSelector();
  /// The parts menu's purchase: saves the part on show.
  void savePart(SaveStore& store, const std::string& carID);
  /// The installed mark instead of the install button when the vinyl on show is the fitted one.
  void markInstalledVinyl();
  void refreshVinylSelector();
  /// The selector's arrows, name and dots for item `index` of `count`.
  void refreshSelector(const std::string& name, int index, int count);
  /// Opens a group page ("PaintMain", "MetalMain", "VinylsMain") from the menu's page "Main".
  void openGroupPage(const char* groupPage);
  /// The group page's buttons ("PaintMain", "MetalMain", "VinylsMain").
  Ref<GameObject>& groupButtons(const std::string& groupPage);
  /// Plays the paint sound (true) or a random install sound, as a purchase closes.
  void playPurchaseSound(bool paint);
  /// Common start of an item page; false when it may not open now.
  bool beginItemPage(const char* fromPage);
  /// Shows the item on offer in the purchase panel.
  void offer(const char* name, int price, const char* installText);
  bool onItemPage() const;
  /// Saves the stance on the sliders for car `carID`.
  void saveStance(SaveStore& store, const std::string& carID) const;
  /// The car on show in the garage (null with an empty line-up); its wheel mounts become the
  /// car state's, for the stance and rim previews.
  GarageCar* shownCar();
  void stepRim(int direction);
  void refreshRimButtons();
  /// Destroys the previews and shows the car's own wheels again.
  void closeRims();
  /// Rebuilds the car's wheels from the saved rim and tyre size.
  void refitSavedWheels();
  /// The stance as saved, the body back on its wheels.
  void restoreSavedStance();
  /// Makes the shown car the one stances are placed on, from its record's stock wheel places.
  void placeStanceOnShownCar();
  /// The LEDs as saved (on or off, their colour, the shadow under the car).
  void restoreSavedLeds();
  /// Saves the item on offer; `charge` also takes its price from "Cash".
  void applyChanges(bool charge);
  void restoreSavedLook();
  void refreshRecent();
  bool pressesBlocked() const;

  std::string m_page = "Main";
  std::string m_groupPage = "Main";          ///< where the item page goes back to
  Color m_ledColor{0.0f, 0.0f, 0.0f, 0.0f};  ///< the LED glow before the page tried colours
  float m_shadowAlpha = 1.0f;                ///< the car's shadow before the LED page dimmed it
  Vec3 m_homeCameraPosition{0.0f};           ///< the showroom view the menu goes back to
  Vec3 m_homeCentreRotation{0.0f};
  bool m_paying = false;         ///< a video or a confirmation is open: one purchase at a time
  bool m_offerWasShown = false;  ///< the video offer was up when the menu opened
  int m_openSerial = 0;          ///< a page opening starts a new purchase; late videos are stale
};

}  // namespace cs
