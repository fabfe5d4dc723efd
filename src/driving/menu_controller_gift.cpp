// The gift offer of the open world: the HUD's gift button asks for a video, and what it pays
// grows with the cash and diamonds picked up since the last gift.
#include "driving/menu_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/save/save_store.h"
#include "rewards/ads_control.h"
#include "rewards/rewarded_ad_timer.h"
#include "state/ad_placements.h"
#include "state/the_manager.h"

namespace cs {

namespace {

void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}

// What was picked up since the last gift: 0 nothing, 1 a diamond, 2 cash, 3 both.
int offerKind() {
  const AdsControl* ads = AdsControl::instance();
  return ads ? ads->carColectType : 0;
}

}  // namespace

void MenuController::onEnable() {
  if (drivingScene) ShowGiftOffer();  // on first enabling the HUD is not there yet: start does it
}

void MenuController::ShowGiftOffer() {
  ChangeGiftBtn(offerKind() == 0);
  if (AdsControl* ads = AdsControl::instance()) {
    ads->EnterAdScene(2, AdPlacement::kPickupOfferPlain);
    ads->EnterAdScene(2, AdPlacement::kPickupOfferBonus);
  }
}

void MenuController::ChangeGiftBtn(bool normal) {
  show(gift1, normal);
  show(gift2, !normal);
}

void MenuController::GrowGiftOffer(bool cash) {
  if (AdsControl* ads = AdsControl::instance()) {
    const int kind = ads->carColectType;
    if (cash)
      ads->carColectType = kind == 0 || kind == 2 ? 2 : 3;
    else
      ads->carColectType = kind == 0 || kind == 1 ? 1 : 3;
  }
  ChangeGiftBtn(false);
}

void MenuController::OpenGiftOffer() {
  // The box picks its plain or pickup wording as it is shown.
  show(giftAskParent, false);
  show(giftAskParent, true);
  if (GameObject* g = giftAskParent.get()) TheManager::AlphaTweener(*g);
}

void MenuController::CloseGiftOffer() {
  show(giftAskParent, false);
}

void MenuController::AskRewarded() {
  ShowRewardedVideoDiamond();
}

void MenuController::ShowRewardedVideoDiamond() {
  AdsControl* ads = AdsControl::instance();
  if (!ads) return;
  const bool plain = offerKind() == 0;
  show(giftAskParent, false);
  // The video may end after this scene is gone: the reference then reads null.
  Ref<MenuController> self(this);
  ads->ShowVideoAd(plain ? AdPlacement::kPickupOfferPlain : AdPlacement::kPickupOfferBonus,
                   [self, plain](bool success) {
                     if (MenuController* m = self.get())
                       m->HandleShowResultDiamond(success, plain ? 1 : 2);
                   });
}

void MenuController::HandleShowResultDiamond(bool success, int index) {
  if (!success) return;
  AdsControl* ads = AdsControl::instance();
  if (ads) ads->SendEvent_analytics(index == 2 ? "map_pickx5_rv" : "map_diamond_rv");
  // Only a nearly full cooldown pays; then nothing is given, and the notice would be untrue.
  if (RewardedAdTimer::value <= kGiftCooldownShare) return;
  {
    SaveStore& store = TheManager::store();
    SaveTransaction t(store);
    const int kind = offerKind();
    const int diamonds = kind == 0 ? 1 : kind == 2 ? 0 : 5;
    const int cash = kind >= 2 ? 1000 : 0;
    store.setInt("Diamond", store.getInt("Diamond") + diamonds);
    store.setInt("Cash", store.getInt("Cash") + cash);
    t.commit();
  }
  if (hudParent && hudParent->activeSelf()) {
    show(rewardedVideoGameplayButtonObject, false);
    TheManager::rewardedGameplayWatched = true;
  }
  UpdateTopBar();
  // The notice reads the offer to say what was given, then starts the next offer afresh.
  show(giftSuccessParent, false);
  show(giftSuccessParent, true);
  if (GameObject* g = giftSuccessParent.get()) TheManager::AlphaTweener(*g);
  ChangeGiftBtn(true);
}

}  // namespace cs
