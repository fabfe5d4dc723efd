// The upgrade menu: six tracks of twenty levels per car, paid in cash.
#include <string>

#include "cars/assembly/car_assembly.h"
#include "garage/garage_rewards_links.h"
#include "garage/main_garage_manager.h"
#include "garage/menu_state.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/filled_sprite.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "state/number_format.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// Hands out the address of the live counter so that Upgrade can raise it in place. The case order
// must match kUpgradeTracks and the panel's rows, since one track number indexes all three. Null
// means an unknown track.
int32_t* levelOf(int track) {
  switch (track) {
    case 0:
      return &TheManager::currentEngineLevel;
    case 1:
      return &TheManager::currentTurboLevel;
    case 2:
      return &TheManager::currentTireLevel;
    case 3:
      return &TheManager::currentTransmissionLevel;
    case 4:
      return &TheManager::currentNitroLevel;
    case 5:
      return &TheManager::currentSuspensionLevel;
    default:
      return nullptr;
  }
}

}  // namespace

// The level is the one already owned, so the price is that of the next step. With a unit of 100,
// level 3 and car level 2 it is 100 * 4 * 2 = 800. An unknown track costs 0.
int MainGarageManager::upgradePrice(int track, int level, int carLevel) {
  if (track < 0 || track >= int(kUpgradeTracks.size())) return 0;
  return kUpgradeTracks[size_t(track)].priceUnit * (level + 1) * carLevel;
}

int MainGarageManager::upgradeLevel(int track) {
  const int32_t* level = levelOf(track);
  return level ? *level : 0;
}

// Opens for an owned car only, and not while busy() reports a camera move, a panel or the market.
void MainGarageManager::OpenUpgrade() {
  if (busy() || currentMenu != "Garage" || !shownCarOwned()) return;
  ChangeTitle("UPGRADE");
  GarageLinks::SendEvent_analytics("enter_upgrade");
  menu::show(ui.nitroUnlockedParent, true);
  menu::show(ui.nitroLockedParent, false);
  // Stored before GetCurrentCarValues is called, so the saved current car is already the one on
  // show when its values are fetched.
  TheManager::store().setString("CurrentCarID", currentCarID);
  menu::show(ui.cameraDragButton, false);
  CarAssembly::GetCurrentCarValues(engine().resources(), true);
  currentMenu = "Upgrade";

  TweenDesc move;
  move.duration = kCameraTweenSeconds;
  move.ease = Ease::CubicInOut;
  // Handles of an earlier move are dropped before those of the new one are collected.
  m_cameraTweens.clear();
  if (GameObject* centre = ui.cameraCenter.get()) {
    m_cameraTweens.push_back(
        engine().tweens().rotateTo(*centre, Vec3(0.0f, -145.0f, -10.0f), move));
    TweenDesc world = move;
    m_cameraTweens.push_back(engine().tweens().moveTo(*centre, Vec3(-1.0f, 0.67f, 0.0f), world));
  }
  if (GameObject* pivot = ui.cameraRotatePivot.get())
    m_cameraTweens.push_back(engine().tweens().rotateTo(*pivot, Vec3(0.0f), move));

  if (GameObject* panel = ui.upgradePanel.get()) {
    // Alpha goes to 0 before the panel is activated, so it can't flash at full strength before its
    // fade.
    if (Widget* w = panel->getComponent<Widget>()) w->setAlpha(0.0f);
    panel->setActive(true);
    TheManager::AlphaTweener(*panel);
  }
  menu::show(ui.carSelection, false);
  menu::show(ui.firstMenu, false);
  menu::show(ui.topLeftButtons, false);
  menu::show(ui.backButton, true);
  TheManager::GetCurrentPerformanceValues();
  // Rows come last because they read the live levels and the car level.
  for (int i = 0; i < int(kUpgradeTracks.size()); ++i) refreshUpgradeRow(i);
}

// Indexes the row without a range check, so the caller must pass a valid track.
void MainGarageManager::refreshUpgradeRow(int track) {
  const UpgradeTrackUi& row = ui.upgradeTracks[size_t(track)];
  const int level = upgradeLevel(track);
  if (Label* l = row.levelLabel.get()) l->setText(std::to_string(level));
  // The cast keeps the division in floating point: level 5 of 20 fills 0.25 of the circle instead
  // of 0.
  if (FilledSprite* f = row.fillCircle.get()) f->setFillAmount(float(level) / kMaxUpgradeLevel);
  const bool atMax = level >= kMaxUpgradeLevel;
  menu::show(row.maxObject, atMax);
  if (Button* b = row.button.get()) b->gameObject().setActive(!atMax);
  if (Label* p = row.priceLabel.get())
    p->setText(
        formatNumber(upgradePrice(track, level, TheManager::currentCarLevel), NumberFormat::N0));
}

// Checks, pays, then redraws. The null test on the level also serves as the range check for the
// track lookups further down.
void MainGarageManager::Upgrade(int track) {
  int32_t* level = levelOf(track);
  if (!level || currentMenu != "Upgrade" || m_leaving || marketOpen) return;
  // The buy button is hidden at the top level; a press that still arrives buys nothing.
  if (*level >= kMaxUpgradeLevel) return;
  const int price = upgradePrice(track, *level, TheManager::currentCarLevel);
  currentCustomizationPrice = price;
  SaveStore& store = TheManager::store();
  // Cash equal to the price is enough. The second test refuses a negative balance whatever the
  // price is. A refused purchase opens the market and leaves cash and level unchanged.
  if (store.getInt("Cash") < price || store.getInt("Cash") < 0) {
    OpenMarket();
    return;
  }
  const std::string key = currentCarID + kUpgradeTracks[size_t(track)].keySuffix;
  {
    // Cash and level are written in one transaction so that neither is saved without the other;
    // the live counter is raised only after the commit.
    SaveTransaction transaction(store);
    store.setInt("Cash", store.getInt("Cash") - price);
    store.setInt(key, store.getInt(key) + 1);
    transaction.commit();
  }
  *level += 1;
  // Must follow the increment, as the row takes its level and next price from the live counter.
  refreshUpgradeRow(track);

  // The effect at the track's button: an install sound, the upgrade chime and the arrow.
  const UpgradeTrackUi& row = ui.upgradeTracks[size_t(track)];
  // With no install clips there would be nothing for the random pick to index, so the sound is
  // skipped.
  if (AudioSource* fx = ui.effectsSource.get(); fx && !ui.installPartClips.empty()) {
    const int pick = engine().random().range(0, int(ui.installPartClips.size()));
    fx->playOneShot(ui.installPartClips[size_t(pick)], 0.5f);
  }
  if (AudioSource* click = ui.clickSource.get(); click && ui.upgradeClip)
    click->playOneShot(ui.upgradeClip, 0.7f);
  if (GameObject* effect = ui.upgradeEffect.get()) {
    // One effect object serves all tracks, so it is moved to the bought row before it is shown.
    if (row.levelLabel) {
      GameObject& rowObject = *row.levelLabel->gameObject().parent();
      effect->transform().setPosition(rowObject.transform().position());
    }
    if (Widget* w = effect->getComponent<Widget>()) w->setAlpha(0.0f);
    effect->setActive(true);
    TheManager::AlphaTweener(*effect);
    if (GameObject* arrow = ui.upgradeEffectArrow.get()) TheManager::PositionTweener(*arrow);
  }
  // Both run after the purchase, so they can pick up the new level and the reduced cash.
  UpdatePerformanceBars();
  UpdateMainLabels();
}

void MainGarageManager::DisableUpgradeVisual() {
  menu::show(ui.upgradeEffect, false);
}

}  // namespace cs
