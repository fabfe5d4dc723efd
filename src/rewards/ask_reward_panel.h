#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The pickup-offer panel: when shown it picks the plain offer (`obj1`) or the pickup offer
/// (`obj2`, with its diamond part `obj2_1` and cash part `obj2_2`) by `AdsControl::carColectType`.
class AskRewardPanel : public Component {
 public:
  Ref<GameObject> obj1, obj2, obj2_1, obj2_2;
  void onEnable() override;
};

/// The success panel after a pickup offer: shows what was collected and resets the pickup state.
class RewardSuccess : public Component {
 public:
  Ref<GameObject> objNormal, objDiamond, objCash;
  void onEnable() override;
};

}  // namespace cs
