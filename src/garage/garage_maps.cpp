// The drive menu and the maps carousel: choosing a mode or a map and leaving for it.
#include <algorithm>
#include <cmath>
#include <string>

#include "garage/garage_rewards_links.h"
#include "garage/main_garage_manager.h"
#include "garage/map_keeper.h"
#include "garage/menu_state.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/tween.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"
#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {
// Picks the car on show for driving and swaps the garage menu for the drive menu. It runs only
// from the "Garage" menu with an owned car, because the car's id is saved here as the one to
// drive. Both mode buttons require currentMenu to be "Drive", so they answer nothing until this
// has finished.
void MainGarageManager::DriveButton() {
  if (busy() || currentMenu != "Garage" || !shownCarOwned()) return;
  GarageLinks::SendEvent_analytics("enter_driving");
  menu::show(ui.leftVideoButton, false);
  // The choice goes to the save and to the static copy together, so code reading either one finds
  // the same car.
  TheManager::store().setString("CurrentCarID", currentCarID);
  TheManager::currentCarID = currentCarID;
  menu::show(ui.firstMenu, false);
  menu::show(ui.carsMenu, false);
  menu::show(ui.driveMenu, true);
  TweenDesc move;
  move.duration = kCameraTweenSeconds;
  move.ease = Ease::CubicInOut;
  // The list is emptied first so that it holds only the handles of this move.
  m_cameraTweens.clear();
  if (GameObject* centre = ui.cameraCenter.get()) {
    m_cameraTweens.push_back(engine().tweens().rotateTo(*centre, Vec3(0.0f, 40.0f, 0.0f), move));
    TweenDesc world = move;
    // The centre keeps the height it had at the start, so the camera slides and turns without
    // rising or sinking. Turn, slide and pivot share one duration and easing, and so end together.
    m_cameraTweens.push_back(
        engine().tweens().moveTo(*centre, Vec3(0.0f, startedCameraCenterPos.y, 0.1f), world));
  }
  if (GameObject* pivot = ui.cameraRotatePivot.get())
    m_cameraTweens.push_back(engine().tweens().rotateTo(*pivot, Vec3(0.0f), move));
  if (GameObject* pivot = ui.driveModePivot.get()) {
    TheManager::PositionTweener(*pivot);
  }
  ChangeTitle("START");
  currentMenu = "Drive";
}

// Free and traffic driving load the same scene. Only TheManager::trafficMode tells them apart, so
// each button writes it, true or false, before leaving; otherwise the last choice would carry
// over.
void MainGarageManager::FreeModeButton() {
  if (m_leaving || currentMenu != "Drive") return;
  TheManager::trafficMode = false;
  GarageLinks::SendEvent_analytics("free_mode");
  startRoutine(leaveRoutine("Freeroam"));
}

void MainGarageManager::TrafficModeButton() {
  if (m_leaving || currentMenu != "Drive") return;
  TheManager::trafficMode = true;
  GarageLinks::SendEvent_analytics("parkour_level");
  startRoutine(leaveRoutine("Freeroam"));
}

// Goes straight to the driving scene with no fade and no wait, and leaves trafficMode as it was.
// m_leaving is raised before the load so that a second press is turned away.
void MainGarageManager::OpenMapsButton() {
  if (m_leaving || !shownCarOwned()) return;
  m_leaving = true;
  GarageLinks::loadScene(engine(), "Freeroam");
}

// The scene name is taken by value because the routine is suspended during the wait. A reference
// to the caller's temporary string would be dangling by the time loadScene reads it.
Routine MainGarageManager::leaveRoutine(std::string scene) {
  // From here the mode buttons, the map choice and the way back to the cars all refuse presses, so
  // one departure cannot start another.
  m_leaving = true;
  menu::fadeIn(ui.closingFader);
  co_await wait_seconds(0.3f);
  GarageLinks::loadScene(engine(), scene);
}

void MainGarageManager::OpenMaps() {
  if (busy() || (currentMenu != "Garage" && currentMenu != "Drive") || !shownCarOwned()) return;
  startRoutine(openMapsRoutine());
}

// Switches to the carousel in two steps: the state changes at once, the objects a quarter of a
// second later under the fader. m_mapsBusy spans the whole switch, and BackToCarsButton checks it,
// so the opposite switch cannot start halfway through.
Routine MainGarageManager::openMapsRoutine() {
  m_mapsBusy = true;
  currentMenu = "Maps";
  menu::fadeIn(ui.nextFader);
  menu::interactable(ui.leftArrow, false);
  menu::interactable(ui.rightArrow, false);
  co_await wait_seconds(0.25f);
  // mapMenuPivot doubles as the "not built yet" mark. buildMapCards destroys and clears it at its
  // end, so later openings reuse the cards. If the build gives up early the pivot stays, and the
  // next opening tries again.
  if (ui.mapMenuPivot) buildMapCards();
  SetActiveArrows();
  menu::show(ui.carsMenu, false);
  menu::show(ui.firstMenu, false);
  menu::show(ui.driveMenu, false);
  menu::show(ui.mapsMenu, true);
  menu::show(ui.carPosition, false);
  // The car and its camera are switched off while the carousel is up; backToCarsRoutine must
  // switch both on again.
  if (Camera* cam = ui.camera.get()) cam->setEnabled(false);
  ChangeTitle("MAPS");
  m_mapsBusy = false;
}

// Makes one card per map template, fills it from the template and the save, and centres the map
// last driven. It runs once per garage visit, so later changes to a card, such as an unlock, have
// to be made on the card itself.
void MainGarageManager::buildMapCards() {
  Engine& e = engine();
  ScrollView* scroll = ui.mapScroll.get();
  GameObject* content = scroll ? scroll->content() : nullptr;
  if (!content || !makeMapCard) return;
  const SaveStore& store = TheManager::store();
  const auto templates = e.resources().loadAll<MapKeeper>("MapObjects");
  // The three lists run parallel, with one entry per template. They are sized up front so that a
  // card without a MapKeeper leaves a null entry instead of shifting the later ones, which is why
  // their readers test for null.
  mapParents.assign(templates.size(), {});
  mapKeepers.assign(templates.size(), {});
  mapKMLabels.assign(templates.size(), {});
  const std::string lastMap = store.getString("LastMap");
  for (size_t i = 0; i < templates.size(); ++i) {
    const MapKeeper& source = *templates[i].second;
    GameObject& card = makeMapCard(*content, source);
    card.transform().setLocalPosition({kMapCardSpacing * float(i), 0.0f, 0.0f});
    MapKeeper* keeper = card.getComponent<MapKeeper>();
    if (!keeper) continue;
    // The template's values are copied to the card's own keeper, the one UnlockMap and SelectMap
    // read later through mapKeepers.
    keeper->mapID = source.mapID;
    keeper->mapTitle = source.mapTitle;
    keeper->mapPrice = source.mapPrice;
    keeper->mapSceneName = source.mapSceneName;
    if (Label* t = keeper->titleLabel.get()) t->setText(source.mapTitle);
    if (Label* c = keeper->costLabel.get())
      c->setText(formatNumber(source.mapPrice, NumberFormat::N0));
    if (auto* button = card.getComponent<MapButton>()) button->mgm = this;
    mapParents[i] = &card;
    mapKeepers[i] = keeper;
    mapKMLabels[i] = keeper->totalDriftKMLabel;
    // A map is open when its save entry is 1, when its id is "010", or when it is the first card.
    // The last two need no save entry, so keeper->unlocked has to be checked as well as the save.
    const bool locked = store.getInt("Map" + source.mapID) != 1 && source.mapID != "010" && i != 0;
    keeper->unlocked = !locked;
    menu::show(keeper->lockedParent, locked);
    menu::show(keeper->unlockedParent, !locked);
    if (!locked) {
      if (Label* best = keeper->bestScoreLabel.get())
        best->setText(
            formatNumber(store.getInt("Map" + source.mapID + "BestScore"), NumberFormat::N0));
      if (Label* drift = keeper->totalDriftLabel.get())
        drift->setText(
            formatNumber(store.getFloat("Map" + source.mapID + "TotalDrift") * mileMultiplier,
                         NumberFormat::F0));
    }
    // Without a match, as on a first visit, currentMapArrayNo keeps the value it had.
    if (lastMap == source.mapID) currentMapArrayNo = int(i);
  }
  UpdateKMLabels();
  if (GameObject* pivot = ui.mapMenuPivot.get()) e.destroy(*pivot);
  ui.mapMenuPivot = nullptr;
  // Momentum is zeroed before the jump so that no leftover glide carries the view off the centred
  // card, and is given back afterwards for dragging.
  scroll->setMomentumAmount(0.0f);
  scroll->setMomentum(Vec2(0.0f));
  centerMap(currentMapArrayNo, true);
  scroll->setMomentumAmount(6.0f);
}

// An index outside the list is ignored, so the arrow handlers can pass the current index plus or
// minus one without checking for the ends.
void MainGarageManager::centerMap(int index, bool immediate) {
  ScrollView* scroll = ui.mapScroll.get();
  if (!scroll || index < 0 || index >= int(mapParents.size())) return;
  if (GameObject* card = mapParents[size_t(index)].get()) scroll->centerOn(*card, immediate);
  currentMapArrayNo = index;
  SetActiveMapArrows();
}

// With three cards, index 0 gives right on and left off, and index 2 gives right off because 3 < 3
// fails. With no cards both are off.
void MainGarageManager::SetActiveMapArrows() {
  menu::interactable(ui.rightMapArrow, currentMapArrayNo + 1 < int(mapParents.size()));
  menu::interactable(ui.leftMapArrow, currentMapArrayNo > 0);
}

void MainGarageManager::ClickedMapArrowRight() {
  centerMap(currentMapArrayNo + 1);
}
void MainGarageManager::ClickedMapArrowLeft() {
  centerMap(currentMapArrayNo - 1);
}

void MainGarageManager::BackToCarsButton() {
  if (m_leaving || m_mapsBusy || currentMenu != "Maps") return;
  startRoutine(backToCarsRoutine());
}

// Leads to the "Garage" menu even when the maps were opened from the drive menu. The menu name
// changes before the wait, while the objects are swapped after it under the fader.
Routine MainGarageManager::backToCarsRoutine() {
  m_mapsBusy = true;
  menu::fadeIn(ui.nextFader);
  menu::interactable(ui.leftMapArrow, false);
  menu::interactable(ui.rightMapArrow, false);
  ChangeTitle("GARAGE");
  currentMenu = "Garage";
  co_await wait_seconds(0.35f);
  SetActiveMapArrows();
  menu::show(ui.firstMenu, true);
  menu::show(ui.mapsMenu, false);
  menu::show(ui.carPosition, true);
  if (Camera* cam = ui.camera.get()) cam->setEnabled(true);
  SetActiveArrows();
  m_mapsBusy = false;
}

// Asks whether to buy the centred map; nothing is charged until UnlockMapYes. The price compared
// and shown is currentPrice, which MapButton::OnClick sets from the card just before calling this.
// Index 0 is refused because the first map is open from the start.
void MainGarageManager::UnlockMap() {
  if (currentMapArrayNo <= 0 || currentMapArrayNo >= int(mapKeepers.size())) return;
  MapKeeper* keeper = mapKeepers[size_t(currentMapArrayNo)].get();
  SaveStore& store = TheManager::store();
  if (!keeper || store.getInt("Map" + keeper->mapID) == 1 || keeper->unlocked) return;
  // While a confirmation is already up, a further press must not restart it.
  if (GameObject* panel = ui.buyConfirmPanel.get(); panel && panel->activeSelf()) return;
  if (store.getInt("Cash") < currentPrice || store.getInt("Cash") < 0) {
    NotEnoughCash();
    return;
  }
  menu::fadeIn(ui.buyConfirmPanel);
  if (GameObject* pivot = ui.buyConfirmPivot.get()) TheManager::ScaleTweener(*pivot);
  menu::show(ui.confirmCashPart, true);
  menu::show(ui.confirmDiamondPart, false);
  if (Label* l = ui.confirmPriceLabel.get())
    l->setText(formatNumber(currentPrice, NumberFormat::N0));
  if (Label* l = ui.confirmBankLabel.get())
    l->setText(formatNumber(store.getInt("Cash"), NumberFormat::N0));
}

void MainGarageManager::UnlockMapYes() {
  if (currentMapArrayNo < 0 || currentMapArrayNo >= int(mapKeepers.size())) return;
  MapKeeper* keeper = mapKeepers[size_t(currentMapArrayNo)].get();
  SaveStore& store = TheManager::store();
  // The confirmation's yes twice, or on a map that is already open, charges nothing.
  if (!keeper || keeper->unlocked || store.getInt("Map" + keeper->mapID) == 1) {
    BuyNo();
    return;
  }
  {
    // The charge and the unlock are committed in one transaction, so that neither is saved without
    // the other.
    SaveTransaction transaction(store);
    store.setInt("Cash", store.getInt("Cash") - keeper->mapPrice);
    store.setInt("Map" + keeper->mapID, 1);
    transaction.commit();
  }
  keeper->unlocked = true;
  menu::show(keeper->unlockedParent, true);
  menu::show(keeper->lockedParent, false);
  menu::interactable(ui.nextMapButton, true);
  // buildMapCards leaves these labels unfilled on locked cards, so they are written now. The saved
  // drift total keeps its own unit; mileMultiplier is applied only for display.
  if (Label* best = keeper->bestScoreLabel.get())
    best->setText(
        formatNumber(store.getInt("Map" + keeper->mapID + "BestScore"), NumberFormat::N0));
  if (Label* drift = keeper->totalDriftLabel.get())
    drift->setText(formatNumber(
        store.getFloat("Map" + keeper->mapID + "TotalDrift") * mileMultiplier, NumberFormat::F0));
  BuyNo();
  menu::fadeIn(ui.mapUnlockedPanel);
  if (GameObject* pivot = ui.mapUnlockedPivot.get()) TheManager::ScaleTweener(*pivot);
}

void MainGarageManager::SelectMap() {
  if (m_leaving || currentMenu != "Maps" || currentMapArrayNo >= int(mapKeepers.size())) return;
  MapKeeper* keeper = mapKeepers[size_t(currentMapArrayNo)].get();
  if (!keeper || !keeper->unlocked) return;
  // LastMap is what buildMapCards centres on in the next visit.
  TheManager::store().setString("LastMap", keeper->mapID);
  TheManager::currentMapID = keeper->mapID;
  ChangeTitle("START");
  startRoutine(leaveRoutine(keeper->mapSceneName));
}

// Only the centred card reacts to a press. A card missing from the list gives an index equal to
// the list's size, which is past its last entry.
void MapButton::OnClick() {
  MainGarageManager* garage = mgm.get();
  if (!garage || garage->currentMenu != "Maps") return;
  const int index =
      int(std::find_if(garage->mapParents.begin(), garage->mapParents.end(),
                       [&](const Ref<GameObject>& o) { return o.get() == &gameObject(); }) -
          garage->mapParents.begin());
  if (index != garage->currentMapArrayNo) return;
  if (MapKeeper* keeper = gameObject().getComponent<MapKeeper>())
    garage->currentPrice = keeper->mapPrice;
  garage->UnlockMap();
}

// Sizes the cards by their distance from the centre and makes the largest one the current map. The
// scroll position therefore decides currentMapArrayNo, the start button and the arrows, even after
// an arrow press has set the index.
void MapParentSizeSetter::update() {
  MainGarageManager* garage = mgm.get();
  if (!garage || garage->mapParents.empty()) return;
  ScrollView* scroll = garage->ui.mapScroll.get();
  float best = -1.0f;
  int bestIndex = 0;
  for (size_t i = 0; i < garage->mapParents.size(); ++i) {
    GameObject* card = garage->mapParents[i].get();
    if (!card || !scroll) continue;
    // Distance from the view's centre in card spacings: 1.35 world units a card.
    const float x = scroll->offsetFromCenter(*card).x / MainGarageManager::kMapCardSpacing * 1.35f;
    // At the centre 1 / 1.25 is raised to 1, giving full size. Half a spacing away x is 0.675, so
    // 1.675 / 1.25 = 1.34 and the scale is about 0.75. A full spacing away 1.88 is capped at 1.8,
    // giving about 0.56.
    const float scale = 1.0f / std::clamp((std::abs(x) + 1.0f) / 1.25f, 1.0f, 1.8f);
    card->transform().setLocalScale(Vec3(scale));
    // On a tie the earlier card stays chosen, because only a strictly larger scale replaces it.
    if (scale > best) {
      best = scale;
      bestIndex = int(i);
    }
  }
  garage->currentMapArrayNo = bestIndex;
  const MapKeeper* keeper = garage->mapKeepers[size_t(bestIndex)].get();
  if (Button* start = garage->ui.nextMapButton.get())
    start->setInteractable(keeper && keeper->unlocked);
  garage->SetActiveMapArrows();
}

}  // namespace cs
