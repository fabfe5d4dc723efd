// The customisation menu's entry and its paint pages: the colour picker's targets, the purchase
// by cash or video, and leaving a page with the saved look painted back.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/current_car.h"
#include "garage/customization_rules.h"
#include "garage/garage_customization.h"
#include "garage/garage_rewards_links.h"
#include "garage/main_garage_manager.h"
#include "garage/menu_state.h"
#include "garage/tuning_color_setter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "platform/save/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/widget.h"
#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// The page views are written for a camera behind the centre facing it down +z, as the garage's
// own camera is; the garage's lens is narrower and its camera a little higher, so the distance
// grows and the height rises to keep the pages' framing.
constexpr float kViewDistanceScale = 1.3f;
// Added after the page's own height, so it lifts all pages equally, while the distance is scaled
// in proportion.
constexpr float kViewHeightOffset = 0.35f;

// Channels are clamped before scaling, so each one fits two hex digits and the text fits its eight
// bytes with the closing null. A channel of 0.5 gives 127.5, which rounds to 128 and prints as 80.
std::string hexOf(const Color& c) {
  const auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

}  // namespace

// A page written for a z of -4 ends up at -5.2; the angles and the sideways position pass through
// unchanged.
void tweenPageCamera(MainGarageManager& g, const CameraView& v) {
  g.TweenCamera(v.rotationY, v.positionZ * kViewDistanceScale, v.positionY + kViewHeightOffset,
                v.positionX, v.rotationX);
}

/// One paint page: its item name, camera, target and price.
struct GarageCustomization::PaintPage {
  const char* name;
  CameraView camera;
  // A pointer to member, so a page description that lives for the whole run holds no material
  // itself; openPaintPage picks the current car's one at each opening.
  std::shared_ptr<Material> CarMaterials::*material;  ///< null: the full body
  // Appended to the car's ID to form the key in the save store, so each car keeps its own
  // softness.
  const char* softnessKey;
  // Goes through TheManager::paintPrice before it is offered.
  int basePrice;
};

void GarageCustomization::OpenVisual() {
  enterMenu(false);
}

// Entry shared by the customisation and parts menus, open only from the garage's own menu with an
// owned car. Since pressesBlocked refuses a moving camera, the pose stored here as home is a
// settled one, and it must be read before the tween below starts. Back uses it to undo the entry.
void GarageCustomization::enterMenu(bool parts) {
  MainGarageManager* g = mgm.get();
  if (!g || g->currentMenu != "Garage" || !g->shownCarOwned() || pressesBlocked()) return;
  g->ChangeTitle(parts ? "PARTS" : "CUSTOMIZE");
  if (!parts) GarageLinks::SendEvent_analytics("enter_customize");
  menu::show(g->ui.performanceBars, false);
  // Remembered before hiding, so that Back brings the offer back only if it was there on entry.
  menu::show(g->ui.carDashboard, false);
  // The video offer under the wallet would cover the top of the pages' panels.
  m_offerWasShown = menu::shown(g->ui.rewardOfferPanel);
  menu::show(g->ui.rewardOfferPanel, false);
  TheManager::store().setString("CurrentCarID", g->currentCarID);
  CarAssembly::GetCurrentCarValues(engine().resources(), true);
  g->currentMenu = parts ? "Parts" : "Visual";
  m_page = "Main";
  if (GameObject* cam = g->ui.myCamera.get())
    m_homeCameraPosition = cam->transform().localPosition();
  if (GameObject* centre = g->ui.cameraCenter.get()) {
    // Signed angles, so the way home turns the short way round.
    m_homeCentreRotation = eulerDegreesFromQuat(centre->transform().localRotation());
    // An angle of 340 becomes -20, while exactly 180 is left alone.
    for (int i = 0; i < 3; ++i)
      if (m_homeCentreRotation[i] > 180.0f) m_homeCentreRotation[i] -= 360.0f;
  }
  // The menu's main view is the home pose with the height set to 1; the stored height is used
  // again only on leaving the menu.
  g->TweenCamera(m_homeCentreRotation.y, m_homeCameraPosition.z, 1.0f, m_homeCameraPosition.x,
                 m_homeCentreRotation.x);
  menu::show(ui.menu, true);
  if (GameObject* menu = ui.menu.get()) TheManager::AlphaTweener(*menu);
  menu::show(ui.visualButtons, !parts);
  menu::show(ui.partsButtons, parts);
  menu::show(ui.paintButtons, false);
  menu::show(ui.metalButtons, false);
  menu::show(ui.vinylButtons, false);
  menu::show(g->ui.carSelection, false);
  if (g->ui.rightArrow) g->ui.rightArrow->gameObject().setActive(false);
  menu::show(g->ui.firstMenu, false);
  menu::show(g->ui.topLeftButtons, false);
  menu::show(g->ui.backButton, true);
  menu::show(g->ui.cameraDragButton, true);
  menu::write(ui.installTextLabel, parts ? "INSTALL" : "PAINT");
}

void GarageCustomization::OpenPaint() {
  openGroupPage("PaintMain");
}

void GarageCustomization::OpenFullPaint() {
  static const PaintPage page{
      "FULL BODY PAINT", {-140, -4, 0.2f, 1, 5}, nullptr, "CurrentBodySoftness", 1000};
  openPaintPage(page);
}
void GarageCustomization::OpenRimPaint() {
  static const PaintPage page{
      "RIMS PAINT", {-120, -4, 0.2f, 1, 5}, &CarMaterials::rimMat, "CurrentRimSoftness", 1000};
  openPaintPage(page);
}
void GarageCustomization::OpenCaliperPaint() {
  static const PaintPage page{"CALIPER PAINT",
                              {-100, -4.5f, 0.2f, 0.8f, 5},
                              &CarMaterials::caliperMat,
                              "CurrentCaliperSoftness",
                              50};
  openPaintPage(page);
}
void GarageCustomization::OpenHoodPaint() {
  static const PaintPage page{
      "HOOD PAINT", {-155, -4, 0.45f, 0.6f, 5}, &CarMaterials::hoodMat, "CurrentHoodSoftness", 100};
  openPaintPage(page);
}
void GarageCustomization::OpenRoofPaint() {
  static const PaintPage page{
      "ROOF PAINT", {-140, -2.5f, 1, 0, 5}, &CarMaterials::roofMat, "CurrentRoofSoftness", 100};
  openPaintPage(page);
}
void GarageCustomization::OpenSpoilerPaint() {
  static const PaintPage page{"SPOILER PAINT",
                              {-20, -4.5f, 0.5f, 0, 5},
                              &CarMaterials::spoilerMat,
                              "CurrentSpoilerSoftness",
                              100};
  openPaintPage(page);
}

// Opens any paint page from its description: aims the colour setter at the material, loads its
// colour and the saved softness into the controls, then makes the offer. The setter is tested
// before beginItemPage, so a missing one leaves the page state untouched, and a true result from
// beginItemPage also proves that g is not null.
void GarageCustomization::openPaintPage(const PaintPage& page) {
  MainGarageManager* g = mgm.get();
  TuningColorSetter* setter = tcs.get();
  if (!setter || !beginItemPage("PaintMain")) return;
  menu::show(ui.paintButtons, false);
  tweenPageCamera(*g, page.camera);
  CarMaterials& m = CurrentCar::materials;
  if (page.material) {
    setter->paintingType = "singlePart";
    setter->materialToSet = m.*page.material;
  } else {
    setter->paintingType = "fullBody";
    setter->materialToSet = m.carMainMaterial;
  }
  // The picker starts from the colour the material has now, or from white when the car has no such
  // material.
  setter->colorToSet = setter->materialToSet ? setter->materialToSet->color() : Color::white();
  const float saved = TheManager::store().getFloat(g->currentCarID + page.softnessKey);
  setter->softness = std::clamp(saved, tuning::kMinSoftness, tuning::kMaxSoftness);
  if (Slider* s = ui.softness.get()) s->setValueWithoutNotify(tuning::sliderFromSoftness(saved));
  setter->metallic = 0.0f;
  menu::show(ui.picker, true);
  menu::show(ui.softnessSlider, true);
  // m_page is not "Paint" yet, so this call only writes the percentage and leaves the clamped
  // softness set above as it is.
  SoftnessChanged(tuning::sliderFromSoftness(saved));
  // Needs colorToSet in place first, the same order PickRecent keeps.
  setter->SetThumpPositions();
  showColorFromPicker(setter->color);
  m_page = "Paint";
  offer(page.name, TheManager::paintPrice(page.basePrice), "PAINT");
}

// Common gate for item pages reached from a group page. On success it raises m_openSerial, so that
// a video started for an earlier page no longer counts, and records the group page that Back
// returns to. On refusal nothing changes.
bool GarageCustomization::beginItemPage(const char* fromPage) {
  MainGarageManager* g = mgm.get();
  if (!g || g->currentMenu != "Visual" || m_page != fromPage || pressesBlocked()) return false;
  ++m_openSerial;
  m_groupPage = fromPage;
  g->currentTuningType = "Visual";
  return true;
}

// Records what is for sale and puts the panel in its not yet bought state. A page whose item is
// already installed must correct the button, cost and badge after this call, as showPart does.
void GarageCustomization::offer(const char* name, int price, const char* installText) {
  currentCustomizationName = name;
  currentCustomizationPrice = price;
  menu::write(ui.customizationCostLabel, formatNumber(price, NumberFormat::N0));
  menu::write(ui.nameLabel, name);
  menu::write(ui.installTextLabel, installText);
  menu::show(ui.installButton, true);
  menu::show(ui.customizationPanel, true);
  menu::show(ui.costPanel, true);
  menu::show(ui.installedSprite, false);
  menu::show(ui.paintedSprite, false);
  refreshRecent();
}

// Back relies on this list to tell an item page from a group page. A page name left out would make
// Back close the whole menu without restoring the saved look.
bool GarageCustomization::onItemPage() const {
  return m_page == "Paint" || m_page == "Metal" || m_page == "Vinyls" || m_page == "Leds" ||
         m_page == "WindowTint" || m_page == "TuningStance" || m_page == "Rims" ||
         m_page == "Spoilers" || m_page == "Hoods";
}

// The setter is touched only on a page with a softness control, but the percentage is always
// written: a slider at 0.25 shows 25%.
void GarageCustomization::SoftnessChanged(float slider) {
  if (TuningColorSetter* setter = tcs.get(); setter && (m_page == "Paint" || m_page == "Metal"))
    setter->softness = tuning::softnessFromSlider(slider);
  menu::write(ui.softnessPercent, " " + std::to_string(roundToEven(slider * 100.0f)) + "%");
}

// A touched colour is a new choice to pay for, so the button and cost return even if the page
// showed its item as installed.
void GarageCustomization::PickerTouched() {
  menu::show(ui.installButton, true);
  menu::show(ui.costPanel, true);
  menu::show(ui.installedSprite, false);
}

// Acts only while the picker is switched on, and ignores a swatch with no colour behind it. The
// colour goes through the setter like a picked one, then the offer is shown again.
void GarageCustomization::PickRecent(size_t index) {
  TuningColorSetter* setter = tcs.get();
  if (!setter || index >= recentColors.size() || !ui.picker || !ui.picker->activeSelf() ||
      pressesBlocked())
    return;
  setter->colorToSet = recentColors[index];
  setter->SetThumpPositions();
  setter->ApplyColor();
  PickerTouched();
}

void GarageCustomization::showColorFromPicker(const HSBColor& color) {
  const Color rgba = color.ToColor();
  // Alpha is forced to 1 so the swatch stays solid whatever the picked colour carries; the hex
  // text leaves alpha out as well.
  if (Sprite* s = ui.swatch.get()) s->setColor({rgba.r, rgba.g, rgba.b, 1.0f});
  menu::write(ui.hexLabel, hexOf(rgba));
}

void GarageCustomization::refreshRecent() {
  for (size_t i = 0; i < ui.recentSwatches.size(); ++i) {
    Sprite* swatch = ui.recentSwatches[i].get();
    if (!swatch) continue;
    // With two recent colours and five swatches, the first two are shown and the other three are
    // hidden.
    swatch->gameObject().setActive(i < recentColors.size());
    if (i < recentColors.size()) {
      const Color c = recentColors[i];
      swatch->setColor({c.r, c.g, c.b, 1.0f});
    }
  }
}

// Shared guard for the menu's presses. A missing manager counts as blocked, so callers that pass
// it may rely on having one.
bool GarageCustomization::pressesBlocked() const {
  const MainGarageManager* g = mgm.get();
  return !g || g->cameraMoving() || g->marketOpen || menu::shown(g->ui.buyConfirmPanel);
}

// Steps from the main page to a group of item buttons. The name given becomes m_page, so it must
// be one that groupButtons and Back know.
void GarageCustomization::openGroupPage(const char* groupPage) {
  MainGarageManager* g = mgm.get();
  if (!g || g->currentMenu != "Visual" || m_page != "Main" || pressesBlocked()) return;
  g->currentTuningType = "Visual";
  menu::show(ui.visualButtons, false);
  menu::show(groupButtons(groupPage), true);
  tweenPageCamera(*g, kGroupView);
  m_page = groupPage;
}

// Any name other than the first two yields the vinyl buttons, so a new group needs its own test
// here.
Ref<GameObject>& GarageCustomization::groupButtons(const std::string& groupPage) {
  if (groupPage == "PaintMain") return ui.paintButtons;
  if (groupPage == "MetalMain") return ui.metalButtons;
  return ui.vinylButtons;
}

void GarageCustomization::restoreSavedLook() {
  CarAssembly::SetPartColors(engine().resources());
}

// Goes up one level: item page to its group, group to the main page, main page to the garage.
// False means neither menu is open and the press is still free for others; a blocked press returns
// true, so it is used up without effect.
bool GarageCustomization::Back() {
  MainGarageManager* g = mgm.get();
  if (!g || (g->currentMenu != "Visual" && g->currentMenu != "Parts")) return false;
  if (pressesBlocked()) return true;
  if (onItemPage()) {
    ++m_openSerial;  // an unfinished video of this page pays for nothing now
    restoreSavedLook();
    restoreSavedLeds();
    // These restores depend on which page is being left, so they must run before m_page changes
    // below.
    if (m_page == "TuningStance") restoreSavedStance();
    if (m_page == "Rims") closeRims();
    if (m_page == "Spoilers" || m_page == "Hoods") showPart(-1);
    for (const Ref<GameObject>* o :
         {&ui.picker, &ui.softnessSlider, &ui.tintSlider, &ui.metalSelector, &ui.vinylSelector,
          &ui.stancePanel, &ui.rimsPanel, &ui.customizationPanel})
      menu::show(*o, false);
    m_page = m_groupPage;
    // Item pages opened straight from the main page, such as the parts, return to the home view;
    // the others return to their group's buttons and camera.
    if (m_page == "Main") {
      menu::show(g->currentMenu == "Parts" ? ui.partsButtons : ui.visualButtons, true);
      g->TweenCamera(m_homeCentreRotation.y, m_homeCameraPosition.z, 1.0f, m_homeCameraPosition.x,
                     m_homeCentreRotation.x);
    } else {
      menu::show(groupButtons(m_page), true);
      tweenPageCamera(*g, kGroupView);
    }
    currentCustomizationName.clear();
    return true;
  }
  if (m_page == "PaintMain" || m_page == "MetalMain" || m_page == "VinylsMain") {
    menu::show(groupButtons(m_page), false);
    menu::show(ui.visualButtons, true);
    g->TweenCamera(m_homeCentreRotation.y, m_homeCameraPosition.z, 1.0f, m_homeCameraPosition.x,
                   m_homeCentreRotation.x);
    m_page = "Main";
    return true;
  }
  menu::show(ui.menu, false);
  menu::show(ui.partsButtons, false);
  menu::show(g->ui.carSelection, true);
  if (g->ui.rightArrow) g->ui.rightArrow->gameObject().setActive(true);
  menu::show(g->ui.firstMenu, true);
  menu::show(g->ui.topLeftButtons, true);
  menu::show(g->ui.backButton, false);
  menu::show(g->ui.performanceBars, true);
  menu::show(g->ui.carDashboard, true);
  if (m_offerWasShown) menu::show(g->ui.rewardOfferPanel, true);
  m_offerWasShown = false;
  // Unlike the returns to the main page, this one restores the stored height too, giving back the
  // exact pose found on entry.
  g->TweenCamera(m_homeCentreRotation.y, m_homeCameraPosition.z, m_homeCameraPosition.y,
                 m_homeCameraPosition.x, m_homeCentreRotation.x);
  // enterMenu accepts only this name, so the menu could not be opened again without it.
  g->currentMenu = "Garage";
  g->ChangeTitle("GARAGE");
  return true;
}

}  // namespace cs

namespace cs {

void MainGarageManager::OpenVisual() {
  if (GarageCustomization* pages = customization.get()) pages->OpenVisual();
}

}  // namespace cs
