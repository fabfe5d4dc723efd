// The pause page's cash video and the market opened from the driving scene.
#include "driving/menu_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/renderer.h"
#include "platform/save/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_canvas.h"
#include "platform/vehicle/vehicle_controller.h"
#include "rewards/ads_control.h"
#include "rewards/market_panel.h"
#include "rewards/rewarded_ad_timer.h"
#include "state/ad_placements.h"
#include "state/the_manager.h"

namespace cs {

namespace {
void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}
// Over the driving HUD and the pause menu.
constexpr int kMarketSortOrder = 20;
}  // namespace

void MenuController::ShowRewardedVideoCash() {
  AdsControl* ads = AdsControl::instance();
  if (!ads) return;
  show(askRewardedParent, false);
  // The video may end after this scene is gone: the reference then reads null.
  Ref<MenuController> self(this);
  ads->ShowVideoAd(AdPlacement::kPause, [self](bool success) {
    if (MenuController* m = self.get()) m->HandleShowResult(success);
  });
}

void MenuController::HandleShowResult(bool success) {
  if (!success) return;
  // Only a full cooldown pays, so a second report of the same video finds it empty.
  if (RewardedAdTimer::value <= 0.9f) return;
  RewardedAdTimer::Restart(engine());
  {
    SaveStore& store = TheManager::store();
    SaveTransaction t(store);
    store.setInt("Cash", store.getInt("Cash") + kRewardedVideoCash);
    t.commit();
  }
  show(adTimerParent, false);
  if (hudParent && hudParent->activeSelf()) {
    // Watched from the HUD's own button: that button is gone for the rest of the run.
    show(rewardedVideoGameplayButtonObject, false);
    TheManager::rewardedGameplayWatched = true;
  } else if (Button* b = rewardedVideoButton.get()) {
    b->setInteractable(false);
  }
  UpdateTopBar();
  show(rewardAdSuccessParent, true);
  if (GameObject* g = rewardAdSuccessParent.get()) TheManager::AlphaTweener(*g);
}

void MenuController::OpenMarket() {
  if (VehicleController* c = car()) c->setEnabled(false);
  show(hudParent, false);
  ResetCarInputs();
  engine().time().setTimeScale(0.0f);
  EnableCarSounds(false);
  UiBuilder ui(engine());
  if (!marketCanvas) marketCanvas = &ui.canvas("MarketCanvas", kMarketSortOrder).gameObject();
  cs::OpenMarket(ui, *marketCanvas, 1);
  m_marketOpen = true;
  show(topBarParent, false);  // the market shows its own wallet
  if (paused) show(pauseParent, false);
  if (eventMenu) show(eventPanelParent, false);
  // From driving, the market freezes the frame itself; paused, the frame is frozen already.
  if (!paused && !eventMenu && !map) {
    if (Renderer* r = engine().service<Renderer>()) r->freeze(5.0f);
  }
}

void MenuController::CloseMarket() {
  m_marketOpen = false;
  if (GameObject* m = TheManager::marketParent.get()) m->setActive(false);
  UpdateTopBar();
  if (!paused && !eventMenu) {
    show(hudParent, true);
    EnableCarSounds(true);
    engine().time().setTimeScale(1.0f);
    ResetCarInputs();
    if (VehicleController* c = car()) c->setEnabled(true);
  }
  if (paused) {
    show(topBarParent, true);
    show(pauseParent, true);
    if (VehicleController* c = car()) c->setEnabled(false);
  } else if (!eventMenu) {
    if (Renderer* r = engine().service<Renderer>()) r->unfreeze();
  }
  if (eventMenu) {
    show(topBarParent, true);
    show(eventPanelParent, true);
    if (VehicleController* c = car()) c->setEnabled(false);
  }
}

void MenuController::CloseMarketAsk() {
  EnableCarSounds(true);
  engine().time().setTimeScale(1.0f);
  ResetCarInputs();
  if (Renderer* r = engine().service<Renderer>()) r->unfreeze();
}

// The market's own close button only hides it: the scene notices and takes over from there.
void MenuController::watchMarket() {
  if (!m_marketOpen) return;
  GameObject* market = TheManager::marketParent.get();
  if (!market || !market->activeSelf()) CloseMarket();
}

}  // namespace cs
