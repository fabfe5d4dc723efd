// The rims page: every rim of the catalogue built on the four wheels (only the one on show is
// visible), the rim size buttons that pick the matching tyre, and the purchase.
#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/car_wheels.h"
#include "cars/current_car.h"
#include "cars/part_keeper_simple.h"
#include "cars/part_properties.h"
#include "cars/tire_sizes.h"
#include "garage/garage_customization.h"
#include "garage/main_garage_manager.h"
#include "garage/menu_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// Mounts 1 and 3 turn the part half round the vertical axis, so one model faces opposite ways on
// the two sides of each pair.
constexpr float kMountTurns[4] = {0.0f, 180.0f, 0.0f, 180.0f};
// Handed to `fitWheels` when the saved wheels go back on. The preview tyres load from the folder
// of the same name, spelled out in `OpenRims`, so change both together.
constexpr const char* kTireType = "Standard";

/// Four copies of a wheel part, one on each of the car's wheel mounts, all hidden.
std::array<Ref<GameObject>, 4> buildOnMounts(Engine& engine, const std::string& path) {
  // The index is the mount's number. A missing mount, or a part that cannot be built, leaves its
  // slot null and does not shift the others.
  std::array<Ref<GameObject>, 4> out;
  for (size_t i = 0; i < 4; ++i) {
    // `shownCar()` sets these mounts from the car on show, so it must run before anything is built
    // here.
    GameObject* mount = CurrentCar::currentWheelPositions[i].get();
    if (!mount) continue;
    GameObject* part = engine.instantiate(path);
    if (!part) continue;
    // Parented first, because the position and turn set next are local and count from the mount.
    part->setParent(mount, false);
    part->transform().setLocalPosition(Vec3(0.0f));
    part->transform().setLocalEulerAngles({0.0f, kMountTurns[i], 0.0f});
    part->setActive(false);
    out[i] = part;
  }
  return out;
}

void showAll(const std::array<Ref<GameObject>, 4>& parts, bool shown) {
  for (const Ref<GameObject>& p : parts) menu::show(p, shown);
}

}  // namespace

// Sets the page state, builds a hidden preview set for each rim and tyre, hides the car's own
// wheels, then shows the fitted choice and its price. Nothing is saved here; `closeRims()` throws
// the previews away.
void GarageCustomization::OpenRims() {
  GarageCar* car = shownCar();
  // The order counts: `shownCar()` also refreshes the wheel mounts, and `beginItemPage` runs only
  // once the car is known to have a part keeper.
  if (!car || !car->partKeeper || !beginItemPage("Main")) return;
  MainGarageManager& g = *mgm;
  Engine& engine = this->engine();
  Resources& resources = engine.resources();
  g.currentTuningType = "Parts";
  menu::show(ui.visualButtons, false);
  m_page = "Rims";
  rimEditing = true;
  tweenPageCamera(g, {-130, -4.5f, 0.2f, 1.0f, 5});

  // `rimIDs`, `rimPrices` and `showingRims` share one index. Only the first two are cleared here;
  // `closeRims()` empties the previews, so it has to run between two openings or the index would
  // point at old sets.
  rimIDs.clear();
  rimPrices.clear();
  for (const auto& [path, record] : resources.loadAll<PartRecord>("Wheels/Rims")) {
    rimIDs.push_back(record->partNo);
    rimPrices.push_back(record->price);
    // Pushed even when some mounts are empty, which keeps the three lists the same length.
    showingRims.push_back(buildOnMounts(engine, path));
  }
  tireIDs.clear();
  for (const auto& [path, record] : resources.loadAll<PartRecord>("Wheels/Tires/Standard")) {
    tireIDs.push_back(record->partNo);
    showingTires.push_back(buildOnMounts(engine, path));
  }
  // The car's own wheels are only hidden, since the previews occupy the same mounts.
  // `refitSavedWheels()` later destroys them and builds new ones.
  for (const Ref<GameObject>& own : car->record.rimsFirst) menu::show(own, false);
  for (const Ref<GameObject>& own : car->record.tiresFirst) menu::show(own, false);

  // The page opens on the car's fitted rim and its saved tyre size (stock when none is
  // saved), so leaving without paying shows the car exactly as it was.
  const StockCarProperties& record = TheManager::currentCarProperties;
  // The first rim is the last resort. With rims A, B, C, a saved C gives 2; an unknown saved ID
  // with stock B gives 1; if neither is listed, 0 stays.
  currentArrayNumber = 0;
  bool found = false;
  const std::string& saved = CurrentCar::currentRimID;
  for (size_t i = 0; i < rimIDs.size(); ++i)
    if (rimIDs[i] == saved) currentArrayNumber = int(i), found = true;
  if (!found) {
    for (size_t i = 0; i < rimIDs.size(); ++i)
      if (rimIDs[i] == record.stockRimID) currentArrayNumber = int(i);
    // The showroom already said so when it fitted the stock rim in its place.
  }
  // With an empty catalogue index 0 points at nothing, hence this check and the one on the price
  // below.
  if (!showingRims.empty()) showAll(showingRims[size_t(currentArrayNumber)], true);
  std::string size = CurrentCar::currentTireSizeID;
  if (size.empty()) size = record.stockTireSizeID;
  // Set before `SetRimSize`, which writes the size label from this level.
  currentRimSizeLevel = tuning::getRimSizeLevel(size);
  SetRimSize(size);

  menu::show(ui.rimsPanel, true);
  const int price = rimPrices.empty() ? 0 : rimPrices[size_t(currentArrayNumber)];
  offer("RIMS", price, "INSTALL");
  menu::show(ui.installedSprite, false);
  refreshRimButtons();
}

// Shows the tyre set with this ID and hides the others; an ID not in the list hides them all.
// Callers set `currentRimSizeLevel` first, because only the label uses it and it is not worked out
// here.
void GarageCustomization::SetRimSize(const std::string& tireSizeID) {
  selectedTireSizeID = tireSizeID;
  for (size_t i = 0; i < showingTires.size(); ++i)
    showAll(showingTires[i], i < tireIDs.size() && tireIDs[i] == tireSizeID);
  // Each rim set is scaled, hidden ones too, so `stepRim` can show another rim without sizing it
  // again. X stays 1: a factor of 1.1 gives (1, 1.1, 1.1), a larger rim of the same width.
  const float s = rimScaleForTireSize(tireSizeID);
  for (const auto& rims : showingRims)
    for (const Ref<GameObject>& rim : rims)
      if (GameObject* r = rim.get()) r->transform().setLocalScale({1.0f, s, s});
  // Levels count from 0 and the label from 1, so level 0 with a top level of 4 reads "SIZE 1 / 5".
  menu::write(ui.rimSizeLabel, "SIZE " + std::to_string(currentRimSizeLevel + 1) + " / " +
                                   std::to_string(tuning::kMaxRimSizeLevel + 1));
}

// The level goes up before the tyre ID is looked up, and the check keeps that lookup within the
// top level. The price is left alone: a new size costs what the rim on show costs.
void GarageCustomization::LargerRimButton() {
  if (m_page != "Rims" || pressesBlocked() || currentRimSizeLevel >= tuning::kMaxRimSizeLevel)
    return;
  ++currentRimSizeLevel;
  SetRimSize(std::string(tuning::getTireSizeID(currentRimSizeLevel)));
  menu::show(ui.costPanel, true);
  refreshRimButtons();
}

// The mirror of `LargerRimButton`, with level 0 as the floor.
void GarageCustomization::SmallerRimButton() {
  if (m_page != "Rims" || pressesBlocked() || currentRimSizeLevel <= 0) return;
  --currentRimSizeLevel;
  SetRimSize(std::string(tuning::getTireSizeID(currentRimSizeLevel)));
  menu::show(ui.costPanel, true);
  refreshRimButtons();
}

// The list does not wrap. With five rims, +1 at index 4 gives 5 and -1 at index 0 gives -1, and
// both presses are ignored.
void GarageCustomization::stepRim(int direction) {
  if (m_page != "Rims" || pressesBlocked() || rimIDs.empty()) return;
  const int next = currentArrayNumber + direction;
  if (next < 0 || next >= int(rimIDs.size())) return;
  // Hidden before the index moves, because the index is the only record of which set is visible.
  showAll(showingRims[size_t(currentArrayNumber)], false);
  currentArrayNumber = next;
  showAll(showingRims[size_t(currentArrayNumber)], true);
  currentCustomizationPrice = rimPrices[size_t(currentArrayNumber)];
  menu::write(ui.customizationCostLabel, formatNumber(currentCustomizationPrice, NumberFormat::N0));
  menu::show(ui.installButton, true);
  menu::show(ui.costPanel, true);
  menu::show(ui.installedSprite, false);
  refreshRimButtons();
}

// Works out the button states and the name from the index and level alone, so call it after either
// changes.
void GarageCustomization::refreshRimButtons() {
  menu::interactable(ui.previousRimButton, currentArrayNumber > 0);
  // Written as index + 1 in signed numbers so that an empty list works: 0 + 1 < 0 is false and the
  // button is off.
  menu::interactable(ui.nextRimButton, currentArrayNumber + 1 < int(rimIDs.size()));
  menu::interactable(ui.largerRimButton, currentRimSizeLevel < tuning::kMaxRimSizeLevel);
  menu::interactable(ui.smallerRimButton, currentRimSizeLevel > 0);
  const std::string id = rimIDs.empty() ? "" : rimIDs[size_t(currentArrayNumber)];
  menu::write(ui.rimNameLabel, "RIM " + id + "  (" + std::to_string(currentArrayNumber + 1) + "/" +
                                   std::to_string(rimIDs.size()) + ")");
}

// Leaves the page: destroys the previews, bought or not, and rebuilds the car's wheels from the
// saved IDs, so an unpaid choice disappears.
void GarageCustomization::closeRims() {
  Engine& engine = this->engine();
  for (auto* group : {&showingRims, &showingTires})
    for (const auto& parts : *group)
      for (const Ref<GameObject>& p : parts)
        if (GameObject* o = p.get()) engine.destroy(*o);
  showingRims.clear();
  showingTires.clear();
  rimEditing = false;
  refitSavedWheels();
}

// Returns null without a manager or cars. It also publishes the car's wheel mounts to
// `CurrentCar`, which `buildOnMounts` relies on. A car can come back without a part keeper, so
// callers test for that.
GarageCar* GarageCustomization::shownCar() {
  MainGarageManager* g = mgm.get();
  if (!g || g->cars.empty()) return nullptr;
  GarageCar& car = g->cars[size_t(g->currentCarNumber)];
  if (car.partKeeper) CurrentCar::currentWheelPositions = car.partKeeper->wheelPositions;
  return &car;
}

// Replaces the car's own wheels with ones built from the saved rim and tyre size, taking the stock
// ID for whichever is empty.
void GarageCustomization::refitSavedWheels() {
  Engine& engine = this->engine();
  GarageCar* car = shownCar();
  if (!car || !car->partKeeper) return;
  for (auto* own : {&car->record.rimsFirst, &car->record.tiresFirst})
    for (Ref<GameObject>& p : *own) {
      // The old wheels go first, and their references are cleared so the record does not keep
      // pointing at destroyed objects.
      if (GameObject* o = p.get()) engine.destroy(*o);
      p = nullptr;
    }
  const StockCarProperties& record = TheManager::currentCarProperties;
  const std::string& rim = CurrentCar::currentRimID;
  const std::string& size = CurrentCar::currentTireSizeID;
  const FittedWheels wheels = fitWheels(engine, car->partKeeper->wheelPositions, record,
                                        rim.empty() ? record.stockRimID : rim, kTireType,
                                        size.empty() ? record.stockTireSizeID : size);
  // The record takes the new wheels, so the next `OpenRims` hides these and the next refit
  // destroys them.
  car->record.rimsFirst = wheels.rims;
  car->record.tiresFirst = wheels.tires;
}

}  // namespace cs
