// The showroom: the line-up, browsing, the stock look of a locked car, buying, the try-a-car
// offer and the rewarded top-ups.
#include <algorithm>
#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/car_body_parts.h"
#include "cars/car_keeper.h"
#include "cars/car_materials.h"
#include "cars/car_model_builder.h"
#include "cars/car_model_meshes.h"
#include "cars/car_wheels.h"
#include "cars/current_car.h"
#include "cars/part_keeper_simple.h"
#include "cars/stock_car_catalog.h"
#include "garage/garage_customization.h"
#include "garage/garage_rewards_links.h"
#include "garage/main_garage_manager.h"
#include "garage/menu_state.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/render/material.h"
#include "platform/render/projector.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "state/ad_placements.h"
#include "state/car_prefs.h"
#include "state/number_format.h"
#include "state/save_store_x.h"
#include "state/the_manager.h"

namespace cs {
namespace {

constexpr float kLedDrop = 0.1f;
// UpdateCarLeds divides by this factor to get the shadow's own size back: a shadow of 2.0 gives a
// glow of 2.3, and 2.3 / 1.15 is 2.0 again.
constexpr float kLedGrowth = 1.15f;

/// The underglow: a copy of the ground shadow a little lower and wider that adds light.
GameObject& buildLedProjector(Engine& engine, GameObject& shadow) {
  // The glow becomes a sibling of the shadow and copies its local placement, so the shadow must
  // already have its parent when this is called.
  GameObject& led = engine.createObject("LedProjector", shadow.parent());
  led.setLayer(shadow.layer());
  led.transform().setLocalPosition(shadow.transform().localPosition() - Vec3(0, kLedDrop, 0));
  led.transform().setLocalRotation(shadow.transform().localRotation());
  auto& glow = led.addComponent<Projector>();
  if (const Projector* source = shadow.getComponent<Projector>()) {
    glow.orthographic = source->orthographic;
    glow.orthographicSize = source->orthographicSize * kLedGrowth;
    glow.aspectRatio = source->aspectRatio;
    glow.nearClip = source->nearClip;
    glow.farClip = source->farClip + kLedDrop;
    glow.ignoreLayers = source->ignoreLayers;
  }
  // The material is shared by the glows of the whole line-up, so UpdateCarLeds can recolour it in
  // one place for whichever car is shown.
  glow.material = CurrentCar::materials.carLedMat;
  led.setActive(false);
  return led;
}

}  // namespace

// Builds a model for each car record that has both a catalogue entry and meshes, then makes the
// saved car the current one. The models stay loaded with one active, so browsing just switches
// objects on and off.
void MainGarageManager::InstantiateCars() {
  Engine& e = engine();
  Resources& resources = e.resources();
  SaveStore& store = TheManager::store();
  // Set before the early return below, so UpdateShowingCar does not try the build again when the
  // place or the catalogue is absent.
  garageLoaded = true;
  currentCarID = store.getString("CurrentCarID");
  TheManager::currentCarID = currentCarID;
  TheManager::menu = true;
  GameObject* place = ui.carPosition.get();
  const auto catalog = resources.load<StockCarCatalog>("CarCatalog");
  if (!place || !catalog) return;

  cars.clear();
  currentCarNumber = 0;
  // The order of this loop is the order of the line-up. A skipped record gets no slot and the cars
  // after it move up by one, so an index identifies a car only within this line-up; the carID is
  // the lasting key.
  for (const auto& [path, record] : resources.loadAll<StockCarProperties>("CarPrefabs")) {
    const CarCatalogEntry* entry = catalog->find(record->carID);
    const auto meshes = resources.load<CarModelMeshes>("CarModels/" + record->carID);
    if (!entry || !meshes) continue;
    GarageCar car;
    car.record = *record;
    CarModelSources sources;
    // Points into the local car, which is moved into the list at the end of this pass, so sources
    // must not be used after the build.
    sources.record = &car.record;
    sources.model = &entry->model;
    sources.meshes = meshes;
    sources.materials = CurrentCar::materials;
    GameObject& model = CarModelBuilder::buildPartsSimple(e, sources);
    model.setParent(place, false);
    model.transform().setLocalPosition(Vec3(0.0f));
    model.transform().setLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto& keeper = model.addComponent<CarKeeper>();
    car.keeper = &keeper;
    car.partKeeper = model.getComponent<PartKeeperSimple>();
    car.object = &model;

    // Owned cars stand on their own rims and stance, the others on the stock ones.
    const std::string& id = record->carID;
    // A car is owned when the store holds 1 under its carID; the same id is the prefix of its
    // other saved keys.
    const bool owned = store.getInt(id) == 1;
    const std::string rim = owned ? store.getString(id + "CurrentRimID") : record->stockRimID;
    const std::string tireType =
        owned ? store.getString(id + "CurrentTireType") : record->stockTireType;
    const std::string tireSize =
        owned ? store.getString(id + "CurrentTireSizeID") : record->stockTireSizeID;
    if (car.partKeeper) {
      // An empty saved id falls back to the stock part, so an owned car with no saved rim, tire
      // type or size still gets wheels.
      const FittedWheels wheels = fitWheels(e, car.partKeeper->wheelPositions, car.record,
                                            rim.empty() ? record->stockRimID : rim,
                                            tireType.empty() ? record->stockTireType : tireType,
                                            tireSize.empty() ? record->stockTireSizeID : tireSize);
      // Written to this car's own copy of the record, so scp carries the fitted wheels as well
      // once it is copied from there, and the loaded record stays as it was.
      car.record.rimsFirst = wheels.rims;
      car.record.tiresFirst = wheels.tires;
    }
    if (owned)
      CarBodyParts::fitSaved(resources, model, id, store.getString(id + "CurrentSpoilerID"),
                             store.getString(id + "CurrentHoodID"));
    // The car's parts are on the layer its ground shadow skips: else the shadow would darken
    // the body and draw every part again.
    model.setLayerRecursively(kCarPartsLayer);
    // The shadow and the glow are attached after the recursive layer change above, so they are not
    // moved to the car parts' layer. The shadow gets its parent first because buildLedProjector
    // reads it.
    GameObject& shadow = CarModelBuilder::buildShadow(e, *meshes, CurrentCar::materials.shadow);
    shadow.setParent(&model, false);
    keeper.shadowProjector = &shadow;
    keeper.ledProjector = &buildLedProjector(e, shadow);
    model.setActive(id == currentCarID);
    // The car is not in the list yet, so the current size is the index it is about to get.
    if (id == currentCarID) currentCarNumber = int(cars.size());
    cars.push_back(std::move(car));
  }
  if (cars.empty()) return;
  // A saved car the line-up does not hold shows the first car.
  GarageCar& shown = cars[size_t(currentCarNumber)];
  // Needed when the saved car was not found: the loop then left every model inactive and the
  // number at 0.
  shown.object->setActive(true);
  scp = shown.record;
  // From here on the id is that of the car really shown, which may differ from the saved one. It
  // has to be set before the ownership tests below, as shownCarOwned looks it up.
  currentCarID = scp.carID;
  TheManager::currentCarID = currentCarID;
  CurrentCar::carObject = shown.object;
  CurrentCar::carKeeper = shown.keeper;
  CurrentCar::currentPartKeeperSimple = shown.partKeeper;
  CurrentCar::currentHeadLensFlareStrenght = scp.headLensStrenght;
  CarAssembly::GetCurrentCarValues(resources, false);
  currentPrice = scp.price;
  UpdateCarValues();
  // The stock look goes on first; for an owned car SetPartColors follows, so the order must stay.
  UpdateMaterials();
  UpdateCarLeds();
  if (shownCarOwned()) {
    CarAssembly::SetPartColors(resources);
    if (GarageCustomization* pages = customization.get()) pages->showSavedStance();
    // A "Test" value of 1 marks a car obtained through TryCar, which may be driven but gets no
    // customization buttons.
    showOwnedView(store.getInt(currentCarID + "Test") != 1);
  } else {
    showLockedView();
  }
  KeepCarSamePlace();
}

// Null for an empty line-up. The pointer refers to an element of cars and must not be kept across
// a rebuild of the list.
const StockCarProperties* MainGarageManager::shownRecord() const {
  return cars.empty() ? nullptr : &cars[size_t(currentCarNumber)].record;
}

bool MainGarageManager::shownCarOwned() const {
  return !currentCarID.empty() && TheManager::store().getInt(currentCarID) == 1;
}

// Moves one car left or right and stops at the ends without wrapping: with five cars, a step of +1
// from index 4 gives 5 and is ignored. The direction is handed to UpdateShowingCar through
// currentDirection.
void MainGarageManager::step(int direction) {
  if (busy()) return;
  const int next = currentCarNumber + direction;
  if (next < 0 || next >= int(cars.size())) return;
  currentDirection = direction;
  UpdateShowingCar();
}

void MainGarageManager::UpdateShowingCar() {
  if (!garageLoaded) InstantiateCars();
  if (cars.empty()) return;
  // step has checked the range already; the clamp covers calls that come another way, such as -1
  // at index 0, which stays at 0.
  const int next = std::clamp(currentCarNumber + currentDirection, 0, int(cars.size()) - 1);
  SaveStore& store = TheManager::store();
  // The old car is hidden before the new one is shown, so a clamped move that lands on the same
  // car still ends with it visible.
  cars[size_t(currentCarNumber)].object->setActive(false);
  currentCarNumber = next;
  menu::show(ui.tryCarButton, store.getInt("car3try") == 0 && currentCarNumber == 2);

  GarageCar& car = cars[size_t(currentCarNumber)];
  scp = car.record;
  currentCarID = scp.carID;
  TheManager::currentCarID = currentCarID;
  // Saved for a locked car too, so the garage opens again on the last car looked at, owned or not.
  store.setString("CurrentCarID", currentCarID);
  car.object->setActive(true);
  car.object->transform().setLocalPosition(Vec3(0.0f));
  CurrentCar::carObject = car.object;
  CurrentCar::carKeeper = car.keeper;
  CurrentCar::currentPartKeeperSimple = car.partKeeper;
  currentPrice = scp.price;
  UpdateCarValues();
  SetActiveArrows();
  CurrentCar::currentHeadLensFlareStrenght = scp.headLensStrenght;

  if (shownCarOwned()) {
    CarAssembly::GetCurrentCarValues(engine().resources(), false);
    showOwnedView(store.getInt(currentCarID + "Test") != 1);
    WriteStatistics(true);
    CarAssembly::SetPartColors(engine().resources());
    if (GarageCustomization* pages = customization.get()) pages->showSavedStance();
  } else {
    CarAssembly::GetCurrentCarValues(engine().resources(), false);
    showLockedView();
    // The cars share CurrentCar::materials, so without this a locked car would wear the paint of
    // the car shown before it.
    UpdateMaterials();
  }
  // Comes last because it reads the current keeper and car id, both replaced above.
  UpdateCarLeds();
}

void MainGarageManager::showOwnedView(bool customizable) {
  menu::show(ui.customizationButtons, customizable);
  menu::show(ui.carDashboard, true);
  menu::show(ui.lockPanel, false);
  menu::interactable(ui.mapsButton, true);
  menu::interactable(ui.driveButton, true);
  menu::interactable(ui.selectButton, true);
}

// Acts only while the lock panel is hidden, so going from one locked car to the next does not
// replay the fade. This relies on the panel and the buttons changing together: code that hides the
// panel must also enable the three buttons, as showOwnedView and BuyCarYes do.
void MainGarageManager::showLockedView() {
  if (GameObject* lock = ui.lockPanel.get(); lock && !lock->activeSelf()) {
    menu::fadeIn(ui.lockPanel);
    menu::interactable(ui.mapsButton, false);
    menu::interactable(ui.driveButton, false);
    menu::interactable(ui.selectButton, false);
    menu::show(ui.carDashboard, false);
    menu::show(ui.customizationButtons, false);
  }
}

// The total distance is always converted to the chosen unit, the best drift and jump only with
// convertAll. In kilometres the multiplier is 1 and the flag makes no difference.
void MainGarageManager::WriteStatistics(bool convertAll) {
  const SaveStore& store = TheManager::store();
  const float other = convertAll ? mileMultiplier : 1.0f;
  menu::write(
      ui.totalDriveLabel,
      formatNumber(store.getFloat(currentCarID + "TotalDrive") * mileMultiplier, NumberFormat::N0));
  menu::write(ui.bestDriftLabel,
              formatNumber(store.getFloat(currentCarID + "BestDrift") * other, NumberFormat::N0));
  menu::write(ui.bestJumpLabel,
              formatNumber(store.getFloat(currentCarID + "BestJump") * other, NumberFormat::N0));
}

// Outside the Garage and Maps menus both arrows are off. Inside them each goes off at its own end:
// with three cars and index 2, 2 + 1 < 3 fails and the right arrow is disabled.
void MainGarageManager::SetActiveArrows() {
  const bool enabled = currentMenu == "Garage" || currentMenu == "Maps";
  menu::interactable(ui.leftArrow, enabled && currentCarNumber > 0);
  menu::interactable(ui.rightArrow, enabled && currentCarNumber + 1 < int(cars.size()));
}

void MainGarageManager::UpdateCarValues() {
  std::string name = "CAR " + scp.carID;
  // A car without a type shows its id alone, with no trailing separator.
  if (!scp.carType.empty()) {
    std::string type = scp.carType;
    std::transform(type.begin(), type.end(), type.begin(), ::toupper);
    name += "  \xC2\xB7  " + type;
  }
  menu::write(ui.carNameLabel, name);
  if (scp.diamondPrice) {
    menu::write(ui.diamondPriceLabel, formatNumber(scp.price, NumberFormat::N0));
    menu::show(ui.diamondPricePanel, true);
    menu::show(ui.cashPricePanel, false);
  } else {
    menu::write(ui.cashPriceLabel, formatNumber(scp.price, NumberFormat::N0));
    menu::show(ui.cashPricePanel, true);
    menu::show(ui.diamondPricePanel, false);
  }
  UpdatePerformanceBars();
}

// The first call refreshes the normalized values that the bars read, so it must stay ahead of
// them. A bar is an object scaled along x; the clamp draws 1.3 as a full bar and a negative value
// as an empty one.
void MainGarageManager::UpdatePerformanceBars() {
  TheManager::GetNormalizedPerformanceValues(true);
  const auto bar = [](const Ref<GameObject>& o, float v) {
    if (GameObject* g = o.get()) g->transform().setLocalScale({std::clamp(v, 0.0f, 1.0f), 1, 1});
  };
  bar(ui.accelerationBar, TheManager::normalizedTorque);
  bar(ui.handlingBar, TheManager::normalizedHandling);
  bar(ui.offroadBar, TheManager::normalizedOffroad);
}

void MainGarageManager::UpdateMaterials() {
  paintStockLook(CurrentCar::materials, scp, engine().resources().load<Image>("Vinyls/Plain/000"),
                 0.0f, CurrentCar::softnessMultiplier);
}

// Shows the glow for an owned car with its light enabled and shrinks the ground shadow beneath it.
// The shadow's size is always worked out from the glow's, which does not change here, so repeated
// calls cannot shrink it step by step. For a glow of 2.3 the shadow is 1.61 with the light on and
// 2.0 with it off.
void MainGarageManager::UpdateCarLeds() {
  CarKeeper* keeper = CurrentCar::carKeeper.get();
  if (!keeper) return;
  GameObject* led = keeper->ledProjector.get();
  GameObject* shadow = keeper->shadowProjector.get();
  Projector* ledProjector = led ? led->getComponent<Projector>() : nullptr;
  Projector* shade = shadow ? shadow->getComponent<Projector>() : nullptr;
  const SaveStore& store = TheManager::store();
  const bool on = shownCarOwned() && store.getInt(currentCarID + "CarLedEnabled") == 1;
  if (led) led->setActive(on);
  // Each size is derived from the other projector, so both are needed beyond this point.
  if (!ledProjector || !shade) return;
  if (on) {
    shade->orthographicSize = ledProjector->orthographicSize * 0.7f;
    if (Material* m = CurrentCar::materials.carLedMat.get())
      m->setColor(SaveStoreX::GetColor(store, currentCarID + "CurrentCarLedColor"));
  } else {
    shade->orthographicSize = ledProjector->orthographicSize / kLedGrowth;
  }
}

// Checks the balance, fills in the confirmation's price and bank labels and then calls ConfirmYes
// itself, so the purchase goes on without waiting for another press. With too little in the wallet
// the market opens instead.
void MainGarageManager::BuyCar() {
  if (busy() || shownCarOwned() || cars.empty()) return;
  SaveStore& store = TheManager::store();
  const char* wallet = scp.diamondPrice ? "Diamond" : "Cash";
  // A negative balance is allowed and never buys anything.
  if (store.getInt(wallet) < currentPrice || store.getInt(wallet) < 0) {
    NotEnoughCash();
    return;
  }
  menu::show(ui.confirmCashPart, !scp.diamondPrice);
  menu::show(ui.confirmDiamondPart, scp.diamondPrice);
  const std::string price = formatNumber(currentPrice, NumberFormat::N0);
  const std::string bank = formatNumber(store.getInt(wallet), NumberFormat::N0);
  menu::write(scp.diamondPrice ? ui.confirmDiamondPriceLabel : ui.confirmPriceLabel, price);
  menu::write(scp.diamondPrice ? ui.confirmDiamondBankLabel : ui.confirmBankLabel, bank);
  ConfirmYes();
}

void MainGarageManager::BuyNo() {
  menu::show(ui.buyConfirmPanel, false);
}

// The one yes serves cars, maps and customization, and currentMenu decides which is bought. In any
// other menu nothing is bought and just the labels are refreshed.
void MainGarageManager::ConfirmYes() {
  if (currentMenu == "Garage")
    BuyCarYes();
  else if (currentMenu == "Maps")
    UnlockMapYes();
  else if ((currentMenu == "Visual" || currentMenu == "Parts") && customization)
    customization->BuyCustomizationYes();
  UpdateMainLabels();
}

void MainGarageManager::BuyCarYes() {
  if (cars.empty() || shownCarOwned()) return;
  GarageLinks::SendEvent_analytics("buy_car" + std::to_string(currentCarNumber));
  // Price and currency come from the line-up's record and not from currentPrice, so the charge
  // always belongs to the car being unlocked.
  const StockCarProperties& record = cars[size_t(currentCarNumber)].record;
  SaveStore& store = TheManager::store();
  // A yes that arrives without a purchase asked for (a stale press) still never buys on credit.
  const char* balance = record.diamondPrice ? "Diamond" : "Cash";
  if (store.getInt(balance) < record.price || store.getInt(balance) < 0) {
    NotEnoughCash();
    return;
  }
  {
    // The charge, the ownership and the car's first keys stand or fall together.
    SaveTransaction transaction(store);
    const char* wallet = record.diamondPrice ? "Diamond" : "Cash";
    store.setInt(wallet, store.getInt(wallet) - record.price);
    store.setInt(record.carID, 1);
    store.setString("CurrentCarID", record.carID);
    SetCarPrefs(store, record);
    transaction.commit();
  }
  currentCarID = record.carID;
  CarAssembly::GetCurrentCarValues(engine().resources(), true);
  menu::interactable(ui.mapsButton, true);
  menu::interactable(ui.driveButton, true);
  menu::interactable(ui.selectButton, true);
  menu::show(ui.lockPanel, false);
  menu::show(ui.carDashboard, true);
  // A car just bought has no records yet, so zeros are written without reading the store.
  menu::write(ui.totalDriveLabel, "0");
  menu::write(ui.bestDriftLabel, "0");
  menu::write(ui.bestJumpLabel, "0");
  CarAssembly::SetPartColors(engine().resources());
  menu::fadeIn(ui.purchasedPanel);
  // The decorations are optional: a missing one is skipped and the purchase is unaffected.
  if (GameObject* pivot = ui.purchasedPivot.get()) TheManager::ScaleTweener(*pivot);
  if (GameObject* bg = ui.purchasedBackground.get()) TheManager::ColorTweener(*bg);
  if (GameObject* vortex = ui.purchasedVortex.get()) {
    TheManager::AlphaTweener(*vortex);
    TheManager::ScaleTweener(*vortex);
    TheManager::RotationTweener(*vortex);
  }
  menu::show(ui.customizationButtons, true);
  if (AudioSource* fx = ui.effectsSource.get(); fx && ui.carPurchasedClip)
    fx->playOneShot(ui.carPurchasedClip);
}

void MainGarageManager::ClosePurchased() {
  menu::show(ui.purchasedPanel, false);
  SetActiveAllButtons(true);
}

void MainGarageManager::ToCustomize() {
  ClosePurchased();
  OpenVisual();
}

// Offers the car at index 2 for a video, once per store. Ownership, the index and "car3try" are
// tested before the video, so a press on a stale button starts nothing.
void MainGarageManager::TryCar() {
  if (busy() || cars.empty() || shownCarOwned() || currentCarNumber != 2) return;
  if (TheManager::store().getInt("car3try") != 0) return;
  GarageLinks::ShowVideoAd(AdPlacement::kGarageTryCar, [this](bool rewarded) {
    // Leaving here keeps "car3try" at 0, so the offer can be taken up later.
    if (!rewarded) return;
    SaveStore& store = TheManager::store();
    const StockCarProperties& record = cars[size_t(currentCarNumber)].record;
    {
      SaveTransaction transaction(store);
      store.setInt("car3try", 1);
      // The trial car counts as owned in every ownership test, without a charge. The "Test" key
      // below is what tells it from a bought one, and showOwnedView(false) matches that key.
      store.setInt(record.carID, 1);
      SetCarPrefs(store, record);
      store.setInt(record.carID + "Test", 1);
      transaction.commit();
    }
    CarAssembly::GetCurrentCarValues(engine().resources(), true);
    menu::show(ui.tryCarButton, false);
    showOwnedView(false);
    WriteStatistics(true);
    CarAssembly::SetPartColors(engine().resources());
    UpdateCarLeds();
  });
}

void MainGarageManager::ShowRewardVideo_gold() {
  GarageLinks::ShowVideoAd(AdPlacement::kGarageFreeGold,
                           [this](bool done) { HandleShowResult(done, 1); });
}

void MainGarageManager::ShowRewardedVideo() {
  GarageLinks::ShowVideoAd(AdPlacement::kGarageFreeDiamonds,
                           [this](bool done) { HandleShowResult(done, 2); });
}

// Index 1 pays 2000 cash and index 2 pays 5 diamonds, so 12 diamonds become 17. The offer panel
// closes whether or not the video finished; an unfinished one pays nothing and gives a warning
// chosen by the connection state.
void MainGarageManager::HandleShowResult(bool finished, int index) {
  menu::show(ui.rewardOfferPanel, false);
  if (!finished) {
    MainWarning(GarageLinks::internetReachable()
                    ? "Loading video... Please try again later."
                    : "Failed to show video. Check your internet connection please.");
    return;
  }
  SaveStore& store = TheManager::store();
  menu::show(ui.rewardSuccessPanel, true);
  menu::show(ui.rewardSuccessDiamond, index == 2);
  menu::show(ui.rewardSuccessCash, index == 1);
  if (index == 2) {
    GarageLinks::SendEvent_analytics("home_diamond_rv");
    store.setInt("Diamond", store.getInt("Diamond") + 5);
  } else if (index == 1) {
    GarageLinks::SendEvent_analytics("home_cash_rv");
    store.setInt("Cash", store.getInt("Cash") + 2000);
  }
  // Comes after the store has changed, so the wallet labels can show the new balance.
  UpdateMainLabels();
}

// Serves both wallets, since BuyCar and BuyCarYes call it for a shortage of cash or of diamonds.
void MainGarageManager::NotEnoughCash() {
  OpenMarket();
  menu::show(ui.buyConfirmPanel, false);
}

}  // namespace cs
