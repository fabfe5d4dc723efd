// The metal pages (a finish chosen on the selector plates one part), the LED underglow page and
// the window tint page.
#include <algorithm>
#include <string>

#include "cars/car_keeper.h"
#include "cars/current_car.h"
#include "garage/customization_rules.h"
#include "garage/garage_customization.h"
#include "garage/main_garage_manager.h"
#include "garage/menu_state.h"
#include "garage/tuning_color_setter.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/projector.h"
#include "platform/save/save_store.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "state/number_format.h"
#include "state/save_store_x.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// Accepts an empty reference, so callers need to test only the returned pointer for both a missing
// object and a missing projector.
Projector* projectorOf(const Ref<GameObject>& o) {
  return o ? o->getComponent<Projector>() : nullptr;
}

}  // namespace

/// One metal page: its item name, camera, part and base price.
struct GarageCustomization::MetalPage {
  // Has to end in "METAL": applyChanges looks for that ending to save the finish's own colour
  // instead of the picker's, and to keep it out of the recent colours.
  const char* name;
  CameraView camera;
  // A pointer to a member, not to a material, because the pages are static and outlive the car on
  // show. It is resolved against CurrentCar::materials at each opening.
  std::shared_ptr<Material> CarMaterials::*material;  ///< null: the full body
  const char* part;                                   ///< "Body" in "CurrentBodySoftness"
  int basePrice;
};

void GarageCustomization::OpenMetal() {
  openGroupPage("MetalMain");
}

void GarageCustomization::OpenFullMetal() {
  static const MetalPage page{"FULL BODY METAL", {-140, -4, 0.2f, 0.7f, 5}, nullptr, "Body", 100};
  openMetalPage(page);
}
void GarageCustomization::OpenRimMetal() {
  static const MetalPage page{
      "RIMS METAL", {-120, -4, 0.2f, 0.6f, 5}, &CarMaterials::rimMat, "Rim", 30};
  openMetalPage(page);
}
void GarageCustomization::OpenHoodMetal() {
  static const MetalPage page{
      "HOOD METAL", {-155, -3.7f, 0.45f, 0.6f, 5}, &CarMaterials::hoodMat, "Hood", 20};
  openMetalPage(page);
}
void GarageCustomization::OpenRoofMetal() {
  static const MetalPage page{
      "ROOF METAL", {-140, -3, 0.9f, 0, 5}, &CarMaterials::roofMat, "Roof", 20};
  openMetalPage(page);
}
void GarageCustomization::OpenSpoilerMetal() {
  static const MetalPage page{
      "SPOILER METAL", {-20, -4, 0.5f, 0, 5}, &CarMaterials::spoilerMat, "Spoiler", 7};
  openMetalPage(page);
}
void GarageCustomization::OpenCaliperMetal() {
  static const MetalPage page{
      "CALIPER METAL", {-100, -4, 0.2f, 0.7f, 5}, &CarMaterials::caliperMat, "Caliper", 5};
  openMetalPage(page);
}

// Shared opening of the six metal pages. It points the colour setter at the part, loads the part's
// saved softness and metallic values, and shows the finishes. The setter is checked before
// beginItemPage so that a page is not begun without one.
void GarageCustomization::openMetalPage(const MetalPage& page) {
  TuningColorSetter* setter = tcs.get();
  if (!setter || !beginItemPage("MetalMain")) return;
  MainGarageManager& g = *mgm;
  menu::show(ui.metalButtons, false);
  tweenPageCamera(g, page.camera);
  const SaveStore& store = TheManager::store();
  // For the rims this makes the car's id followed by "CurrentRim", to which "Softness" and
  // "Metallic" are added.
  const std::string prefix = g.currentCarID + "Current" + page.part;
  const float softness = store.getFloat(prefix + "Softness");
  setter->materialToSet = page.material ? CurrentCar::materials.*page.material : nullptr;
  setter->paintingType = page.material ? "metallicSingle" : "metallicFull";
  // A saved softness outside the allowed range is pulled to its nearer end before the setter uses
  // it.
  setter->softness = std::clamp(softness, tuning::kMinSoftness, tuning::kMaxSoftness);
  setter->metallic = store.getFloat(prefix + "Metallic");
  // The slider is moved silently, so SoftnessChanged is called by hand to bring the rest of the
  // page in line with it.
  if (Slider* s = ui.softness.get()) s->setValueWithoutNotify(tuning::sliderFromSoftness(softness));
  SoftnessChanged(tuning::sliderFromSoftness(softness));
  menu::show(ui.metalSelector, true);
  currentMetalPrice = page.basePrice;
  m_page = "Metal";
  // The price is 0 only until MetalChosen works out the real one. Hiding the install button right
  // after this also blocks payment, since both the cash and the video purchase refuse while that
  // button is inactive.
  offer(page.name, 0, "PLATE");
  // Nothing is for sale until a finish is chosen: this is the car's own finish.
  menu::show(ui.installButton, false);
  menu::show(ui.costPanel, false);
  menu::show(ui.paintedSprite, true);
}

// Turns the page from showing the car's finish into an offer. The price set here is the one the
// confirmation shows and charges. It is worked out from currentMetalPrice each time, so trying
// several finishes does not pile their multipliers up.
void GarageCustomization::MetalChosen(int priceMultiplier) {
  if (m_page != "Metal" || pressesBlocked()) return;
  menu::show(ui.softnessSlider, true);
  menu::show(ui.installButton, true);
  menu::show(ui.paintedSprite, false);
  currentCustomizationPrice =
      tuning::metalPrice(currentMetalPrice, priceMultiplier, TheManager::currentCarLevel);
  menu::write(ui.customizationCostLabel, formatNumber(currentCustomizationPrice, NumberFormat::N0));
  menu::show(ui.costPanel, true);
}

// Previews the underglow on the car's shared LED material and its projectors. The glow's colour
// and the shadow's alpha are remembered before they are changed, because restoreSavedLeds needs
// them if the player leaves without buying.
void GarageCustomization::OpenLeds() {
  TuningColorSetter* setter = tcs.get();
  if (!setter || !beginItemPage("Main")) return;
  MainGarageManager& g = *mgm;
  menu::show(ui.visualButtons, false);
  m_page = "Leds";
  tweenPageCamera(g, {-130, -4, 0.2f, 1.1f, 5});
  setter->paintingType = "carLed";
  setter->materialToSet = CurrentCar::materials.carLedMat;
  // Must come before ApplyColor, which would otherwise leave the trial colour to be remembered as
  // the old one.
  if (setter->materialToSet) m_ledColor = setter->materialToSet->color();
  const SaveStore& store = TheManager::store();
  const bool fitted = store.getInt(g.currentCarID + "CarLedEnabled") == 1;
  // A car without LEDs starts from a bright cyan rather than an unlit black glow.
  setter->colorToSet = fitted && setter->materialToSet ? setter->materialToSet->color()
                                                       : Color{0.1f, 0.85f, 1.0f, 1.0f};
  menu::show(ui.picker, true);
  setter->SetThumpPositions();
  setter->ApplyColor();
  if (CarKeeper* keeper = CurrentCar::carKeeper.get()) {
    menu::show(keeper->ledProjector, true);
    Projector* led = projectorOf(keeper->ledProjector);
    if (Projector* shade = projectorOf(keeper->shadowProjector)) {
      // The shadow's size is taken from the LED projector, not from its own, so reopening the page
      // does not shrink it further: an LED size of 2 gives 1.4 every time.
      if (led) shade->orthographicSize = led->orthographicSize * 0.7f;
      if (shade->material) {
        // A material without an alpha value counts as fully opaque, 1.
        m_shadowAlpha = shade->material->getFloat(Material::kAlpha, 1.0f);
        shade->material->setFloat(Material::kAlpha, 0.5f);
      }
    }
  }
  // The name picks the branch in applyChanges that saves the colour and switches the LEDs on; an
  // unknown name would be saved as a paint finish.
  offer("LEDS", TheManager::paintPrice(2000), "INSTALL");
}

// Must run while m_page is still "Leds". On other pages the remembered colour and alpha do not
// belong to a preview, so they are not written back.
void GarageCustomization::restoreSavedLeds() {
  MainGarageManager* g = mgm.get();
  if (!g) return;
  CarKeeper* keeper = CurrentCar::carKeeper.get();
  const bool ledPage = m_page == "Leds";
  // Unfitted LEDs keep no saved colour to repaint: the glow goes back to what it was.
  if (Material* led = CurrentCar::materials.carLedMat.get(); led && ledPage)
    led->setColor(m_ledColor);
  if (ledPage && keeper)
    if (Projector* shade = projectorOf(keeper->shadowProjector); shade && shade->material)
      shade->material->setFloat(Material::kAlpha, m_shadowAlpha);
  // Comes last so that the saved LED state has the final word over the remembered glow. After a
  // purchase the save already holds the new colour.
  g->UpdateCarLeds();
}

// Opens the glass page from the saved window colour, whose alpha carries the tint. If no colour
// can be read, the car's stock glass is used.
void GarageCustomization::OpenWindowTint() {
  TuningColorSetter* setter = tcs.get();
  if (!setter || !beginItemPage("Main")) return;
  MainGarageManager& g = *mgm;
  menu::show(ui.visualButtons, false);
  // Set before TintChanged is called below, which passes the transparency on only while this page
  // is open.
  m_page = "WindowTint";
  tweenPageCamera(g, {-130, -4, 0.5f, 0.6f, 9});
  setter->paintingType = "windows";
  // The page starts from the car's saved glass, not from whatever the last page left.
  const Color saved =
      SaveStoreX::ReadColor(TheManager::store(), g.currentCarID + "CurrentWindowColor",
                            SaveStoreX::Report::OncePerValue)
          .value_or(TheManager::currentCarProperties.stockWindowColor);
  setter->colorToSet = saved;
  // The saved alpha goes through the slider's scale and back, so the setter holds exactly what the
  // slider shows.
  const float slider = tuning::sliderFromTransparency(saved.a);
  setter->transparency = tuning::transparencyFromSlider(slider);
  if (Slider* s = ui.tint.get()) s->setValueWithoutNotify(slider);
  TintChanged(slider);
  menu::show(ui.picker, true);
  setter->SetThumpPositions();
  menu::show(ui.tintSlider, true);
  offer("WINDOW TINT", TheManager::paintPrice(200), "APPLY");
}

// The page check keeps the slider from changing the transparency under another page, though the
// label is updated regardless. Halves round to the even number: 0.125 shows 12% and 0.375 shows
// 38%.
void GarageCustomization::TintChanged(float slider) {
  if (TuningColorSetter* setter = tcs.get(); setter && m_page == "WindowTint")
    setter->transparency = tuning::transparencyFromSlider(slider);
  menu::write(ui.tintPercent, " " + std::to_string(roundToEven(slider * 100.0f)) + "%");
}

}  // namespace cs
