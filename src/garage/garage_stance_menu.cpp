// The stance page: camber and ride height previewed live on the shown car, saved when paid.
#include <string>

#include "cars/current_car.h"
#include "garage/customization_rules.h"
#include "garage/garage_customization.h"
#include "garage/main_garage_manager.h"
#include "garage/menu_state.h"
#include "garage/tuning_stance_setter.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/save/save_store.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// An empty slider reference counts as 0, so the label still gets a text. A slider at 0.25 is
// multiplied up to 25 before rounding.
std::string percent(const Ref<Slider>& s) {
  return " " + std::to_string(roundToEven((s ? s->value() : 0.0f) * 100.0f)) + "%";
}

}  // namespace

// Reads both values under the car's own id and checks each by itself, so one bad value doesn't
// discard the good one. Without a garage manager there is no car id to build the keys from, and a
// neutral pair is returned.
std::pair<float, float> GarageCustomization::savedStance(bool report) const {
  const MainGarageManager* g = mgm.get();
  if (!g) return {0.0f, tuning::kMinRideHeight};
  const SaveStore& store = TheManager::store();
  float camber = store.getFloat(g->currentCarID + "CurrentCamberValue");
  float height = store.getFloat(g->currentCarID + "CurrentSuspensionHeightValue");
  const bool camberOk = tuning::camberInRange(camber);
  const bool heightOk = tuning::heightInRange(height);
  if (!camberOk || !heightOk) {
    // Just the page opening passes true; showSavedStance and restoreSavedStance read the same
    // values silently, so one bad save isn't logged again on each redisplay.
    if (report)
      Log::warning("Car " + g->currentCarID + " has a saved stance outside the sliders' range; " +
                   "showing its stock stance");
    // The stock figures are range-checked too before they stand in; if they also fail, camber
    // becomes 0 and height 0.1.
    const StockCarProperties& record = TheManager::currentCarProperties;
    if (!camberOk) camber = tuning::camberInRange(record.stockCamber) ? record.stockCamber : 0.0f;
    if (!heightOk)
      height =
          tuning::heightInRange(record.stockSuspensionHeight) ? record.stockSuspensionHeight : 0.1f;
  }
  return {camber, height};
}

// The setter is tested before beginItemPage, so a missing setter leaves the current page as it
// was.
void GarageCustomization::OpenTuningStance() {
  TuningStanceSetter* setter = stance.get();
  if (!setter || !beginItemPage("Main")) return;
  MainGarageManager& g = *mgm;
  g.currentTuningType = "Parts";
  menu::show(ui.visualButtons, false);
  m_page = "TuningStance";
  // The car sits left of the stance panel, as on the paint pages.
  tweenPageCamera(g, {-140, -4.5f, 0.2f, 1.0f, 5});
  const auto [camber, height] = savedStance(true);
  // The setter is given the shown car first, because applyStance below takes only the two numbers
  // and no car.
  placeStanceOnShownCar();
  setter->UpdateSliders(camber, height);
  setter->applyStance(camber, height);
  menu::show(ui.stancePanel, true);
  // Called by hand so that the percentages match the sliders just set, whether or not setting them
  // raises a change event.
  StanceSlidersChanged();
  offer("TUNING STANCE", tuning::stancePrice(TheManager::currentCarLevel), "INSTALL");
}

void GarageCustomization::StanceSlidersChanged() {
  if (TuningStanceSetter* setter = stance.get()) {
    menu::write(ui.camberPercent, percent(setter->camberSlider));
    menu::write(ui.heightPercent, percent(setter->heightSlider));
  }
}

// Stores what the sliders show, converted from slider position to stance value, under the same two
// keys savedStance reads; the key texts must stay equal in both. It neither charges nor checks
// payment, which is left to the caller.
void GarageCustomization::saveStance(SaveStore& store, const std::string& carID) const {
  const TuningStanceSetter* setter = stance.get();
  if (!setter) return;
  const float camber = setter->camberSlider ? setter->camberSlider->value() : 0.0f;
  const float height = setter->heightSlider ? setter->heightSlider->value() : 0.0f;
  store.setFloat(carID + "CurrentCamberValue", tuning::camberFromSlider(camber));
  store.setFloat(carID + "CurrentSuspensionHeightValue", tuning::heightFromSlider(height));
}

// The stock figures come from the current car's record, so that record has to describe the car on
// show when this runs.
void GarageCustomization::placeStanceOnShownCar() {
  TuningStanceSetter* setter = stance.get();
  GarageCar* shown = shownCar();
  if (!setter || !shown) return;
  const StockCarProperties& record = TheManager::currentCarProperties;
  CurrentCar::stockFrontPositionX = record.stockFrontPositionX;
  CurrentCar::stockRearPositionX = record.stockRearPositionX;
  setter->showOn(shown->object.get(), record.stockSuspensionHeight);
}

void GarageCustomization::showSavedStance() {
  TuningStanceSetter* setter = stance.get();
  if (!setter || !shownCar()) return;
  placeStanceOnShownCar();
  const auto [camber, height] = savedStance(false);
  setter->applyStance(camber, height);
}

// Unlike showSavedStance, this doesn't place the stance again: it relies on the setter having been
// given the car earlier.
void GarageCustomization::restoreSavedStance() {
  TuningStanceSetter* setter = stance.get();
  if (!setter) return;
  const auto [camber, height] = savedStance(false);
  // A bought stance stays on show; an unpaid one goes back to the saved one.
  setter->applyStance(camber, height);
}

}  // namespace cs
