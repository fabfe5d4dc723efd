/*
 * Carries one revive offer from the remaining count to the caller's answer: ShowTimeFuHuo uses up
 * a revive and shows the panel, and the buttons end in `answer`, which hides it and reports.
 */
#include "rewards/time_trial_fu_huo.h"

#include "platform/core/game_object.h"
#include "rewards/ads_control.h"
#include "state/ad_placements.h"
#include "state/the_manager.h"

namespace cs {

void TimeTrialFuHuo::ShowTimeFuHuo(TimeTrialFuHuo& panel, std::function<void(bool)> callback) {
  AdsControl* ads = AdsControl::instance();
  if (!ads || ads->fuhuoNum <= 0) {
    if (callback) callback(false);
    return;
  }
  // The revive is spent on showing the offer, so declining does not give it back.
  --ads->fuhuoNum;
  panel.Init(std::move(callback));
  panel.gameObject().setActive(true);
}

void TimeTrialFuHuo::onEnable() {
  if (AdsControl* ads = AdsControl::instance()) ads->EnterAdScene(2, AdPlacement::kTimeTrialRevive);
}

// The callback is moved out and cleared before it runs, so it is called once and may itself open
// the panel again with a new callback.
void TimeTrialFuHuo::answer(bool result) {
  auto cb = std::move(act);
  act = nullptr;
  gameObject().setActive(false);
  if (cb) cb(result);
}

void TimeTrialFuHuo::LeftBtnClick() {
  SaveStore& s = TheManager::store();
  const int diamonds = s.getInt("Diamond");
  if (diamonds > 0) {
    s.setInt("Diamond", diamonds - 1);
    answer(true);
  } else {
    answer(false);
  }
}

void TimeTrialFuHuo::RightBtnClick() {
  AdsControl* ads = AdsControl::instance();
  if (!ads) return answer(false);
  Ref<TimeTrialFuHuo> self(this);
  ads->ShowVideoAd(AdPlacement::kTimeTrialRevive, [self](bool watched) {
    // The event is sent even if the panel has gone meanwhile; only the answer needs it.
    if (watched)
      if (AdsControl* a = AdsControl::instance()) a->SendEvent_analytics("timetrial_5_rv");
    if (self) self->answer(watched);
  });
}

void TimeTrialFuHuo::OnCloseClick() {
  answer(false);
}

}  // namespace cs
