/*
 * Switches the parts of two reward panels by the pickup type kept in AdsControl, read afresh each
 * time a panel is enabled. The success panel also clears that type, so the offer has to be shown
 * before it.
 */
#include "rewards/ask_reward_panel.h"

#include "platform/core/game_object.h"
#include "rewards/ads_control.h"

namespace cs {

namespace {
void show(const Ref<GameObject>& o, bool active) {
  if (o && o->activeSelf() != active) o->setActive(active);
}
int pickupType() {
  AdsControl* ads = AdsControl::instance();
  return ads ? ads->carColectType : 0;
}
}  // namespace

void AskRewardPanel::onEnable() {
  const int type = pickupType();
  if (type != 0) {
    show(obj1, false);
    show(obj2, true);
    // Any other nonzero type leaves both parts as they were.
    if (type == 1) {
      show(obj2_1, true);
      show(obj2_2, false);
    } else if (type == 2) {
      show(obj2_1, false);
      show(obj2_2, true);
    } else if (type == 3) {
      show(obj2_1, true);
      show(obj2_2, true);
    }
  } else {
    show(obj2, false);
    show(obj1, true);
  }
}

void RewardSuccess::onEnable() {
  const int type = pickupType();
  show(objNormal, type == 0);
  show(objDiamond, type == 1 || type == 3);
  show(objCash, type == 2 || type == 3);
  if (AdsControl* ads = AdsControl::instance()) ads->carColectType = 0;
}

}  // namespace cs
