// The parts menu ("PARTS"): spoilers and hoods fitted on the shown car as the player steps
// through them, bought like every customisation, and the saved part put back on leaving.
#include <string>

#include "cars/car_body_parts.h"
#include "cars/current_car.h"
#include "garage/garage_customization.h"
#include "garage/main_garage_manager.h"
#include "garage/menu_state.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/save/save_store.h"
#include "state/the_manager.h"

namespace cs {
namespace {

CarBodyParts::Kind kindOf(bool spoilers) {
  return spoilers ? CarBodyParts::Kind::Spoiler : CarBodyParts::Kind::Hood;
}

// The suffix of the save key; the car's ID goes in front, so each car remembers its own spoiler
// and hood.
const char* savedKey(bool spoilers) {
  return spoilers ? "CurrentSpoilerID" : "CurrentHoodID";
}

/// The saved part's place in the options; the stock part (0) when none or an unknown one is
/// saved.
int savedIndex(bool spoilers, const std::string& savedID) {
  const auto& options = CarBodyParts::options(kindOf(spoilers));
  for (size_t i = 0; i < options.size(); ++i)
    if (options[i].id == savedID) return int(i);
  return 0;
}

}  // namespace

void GarageCustomization::OpenParts() {
  // The customisation menu's entry, with the parts' group buttons and title.
  enterMenu(true);
}

void GarageCustomization::OpenSpoilers() {
  openPartPage(true);
}
void GarageCustomization::OpenHoods() {
  openPartPage(false);
}

// Opens either part page from the parts menu's main page. It does its own checks because
// beginItemPage accepts only the "Visual" menu. partsSpoilers must be set before showPart, which
// reads it to choose the list, the key and the title.
void GarageCustomization::openPartPage(bool spoilers) {
  MainGarageManager* g = mgm.get();
  if (!g || g->currentMenu != "Parts" || m_page != "Main" || pressesBlocked()) return;
  ++m_openSerial;
  m_groupPage = "Main";
  g->currentTuningType = "Parts";
  partsSpoilers = spoilers;
  menu::show(ui.partsButtons, false);
  m_page = spoilers ? "Spoilers" : "Hoods";
  tweenPageCamera(
      *g, spoilers ? CameraView{-20, -4.5f, 0.5f, 0, 5} : CameraView{-155, -4, 0.45f, 0.6f, 5});
  const std::string saved = TheManager::store().getString(g->currentCarID + savedKey(spoilers));
  // rememberedPartIndex keeps the saved part's place for the installed badge while partIndex moves
  // with the player's steps.
  rememberedPartIndex = savedIndex(spoilers, saved);
  partIndex = rememberedPartIndex;
  offer(spoilers ? "SPOILERS" : "HOODS", 0, "INSTALL");
  menu::show(ui.vinylSelector, true);
  // Replaces the zero price offered above with the option's own and marks the saved part as
  // installed.
  showPart(partIndex);
}

// Moves without wrapping: with three options, a step up from index 2 gives 3 and is refused. The
// click sounds only when the part really changes.
void GarageCustomization::stepPart(int direction) {
  MainGarageManager* g = mgm.get();
  const int count = int(CarBodyParts::options(kindOf(partsSpoilers)).size());
  const int next = partIndex + direction;
  if (!g || pressesBlocked() || next < 0 || next >= count) return;
  partIndex = next;
  if (g->ui.clickSource && ui.selectorClickClip)
    g->ui.clickSource->playOneShot(ui.selectorClickClip, 0.6f);
  showPart(partIndex);
}

// Fits an option on the shown car as a preview, without saving it. A negative index means the
// saved part, which Back uses to undo the preview, and it leaves the panel alone. Other indices
// must lie inside the options, since they are not checked here; stepPart keeps to that range.
void GarageCustomization::showPart(int index) {
  MainGarageManager* g = mgm.get();
  GarageCar* car = shownCar();
  if (!g || !car) return;
  const CarBodyParts::Kind kind = kindOf(partsSpoilers);
  const auto& options = CarBodyParts::options(kind);
  if (index < 0) {
    // The saved part, as the car wears it outside this page.
    const std::string saved =
        TheManager::store().getString(g->currentCarID + savedKey(partsSpoilers));
    if (GameObject* model = car->object.get())
      CarBodyParts::fit(engine().resources(), *model, g->currentCarID, kind, saved);
    return;
  }
  const CarBodyParts::Option& option = options[size_t(index)];
  if (GameObject* model = car->object.get())
    CarBodyParts::fit(engine().resources(), *model, g->currentCarID, kind, option.id);
  currentCustomizationPrice = TheManager::paintPrice(option.basePrice);
  offer(partsSpoilers ? "SPOILERS" : "HOODS", currentCustomizationPrice, "INSTALL");
  menu::show(ui.vinylSelector, true);
  const bool installed = index == rememberedPartIndex;
  // Must follow offer, which switches the button and cost on and the badge off. If the saved part
  // has index 2, stepping to 2 hides the button and cost and shows the badge.
  menu::show(ui.installButton, !installed);
  menu::show(ui.costPanel, !installed);
  menu::show(ui.installedSprite, installed);
  refreshSelector(option.name, index, int(options.size()));
}

// Writes the part on show to the store and to CurrentCar together, so the two agree. An index
// outside the options writes nothing. The caller passes the car's ID, which forms the same key
// that openPartPage reads.
void GarageCustomization::savePart(SaveStore& store, const std::string& carID) {
  const auto& options = CarBodyParts::options(kindOf(partsSpoilers));
  if (partIndex < 0 || partIndex >= int(options.size())) return;
  const std::string& id = options[size_t(partIndex)].id;
  store.setString(carID + savedKey(partsSpoilers), id);
  (partsSpoilers ? CurrentCar::currentSpoilerID : CurrentCar::currentHoodID) = id;
}

}  // namespace cs

namespace cs {

void MainGarageManager::OpenParts() {
  if (GarageCustomization* pages = customization.get()) pages->OpenParts();
}

}  // namespace cs
