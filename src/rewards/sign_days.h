#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
class Label;
class ScaleTween;
class Sprite;

/// The daily sign-in: seven day tiles, one day further on each calendar day the game is
/// opened; today's tile is taken once, free ("Claim") or doubled for a watched video. Days 2 and
/// 7 give a car and only for a video. The run happens once per installation.
///
/// Sits on an object that is active when the scene opens (the check of a new day runs at its
/// start, once per scene); `signPanel`, below it, is the part shown and hidden. Every grant is
/// one save transaction.
class SignDays : public Component {
 public:
  static constexpr int kDayCount = 7;

  std::array<Ref<GameObject>, kDayCount> days;  ///< tiles, index 0 = day 1; each has an "OK" mark
  std::array<Ref<ScaleTween>, kDayCount> dayScale;
  Ref<GameObject> getButton;  ///< named "Claim"
  Ref<GameObject> watchButton;
  Ref<GameObject> giveUp;
  Ref<GameObject> watchButtonx2;
  Ref<Label> cashLabel;
  Ref<Label> DiamondLabel;
  Ref<GameObject> confirm;
  Ref<GameObject> signPanel;
  Ref<GameObject> effect;
  Ref<Label> signRewardLabel;
  Ref<GameObject> cashIcon;
  Ref<GameObject> diamondIcon;
  /// Shown while no take button is (today's tile is taken, or no tile is claimable); optional.
  Ref<GameObject> comeBackLabel;

  /// Take buttons: the pressed button's object; "Claim" is the free way, any other the video.
  void GetRewards(GameObject& pressed);
  void GiveUp();
  void Yes();
  void No();
  void CloseEffect();
  /// The popup with `text`; "cash" and "diamond" show their icon only, "car" neither.
  void ShowEffect(const std::string& text, std::string_view type);
  /// The new-day check on the stored date "yyyyMMdd": -1 same day (or the clock set back), 0
  /// first run, 1 a new day ("rewards" + 1, "isSigned" 0).
  int CheckLastLogIn(const std::string& lastLogIn);
  /// The signPanel was shown: reports the sign-in placement.
  void OnPanelEnabled();

  /// Today's date as the sign-in stores it, "yyyyMMdd".
  std::string today() const;

  void awake() override;
  void start() override;
  void update() override;

 private:
  void markTaken(int index);
  void grantCar(int day, int index);
  void onVideo(bool watched);
};

/// The free and video amounts of a cash or diamond day (1..7); car days and other days give 0.
struct SignReward {
  int amount = 0;
  bool diamonds = false;
  bool car = false;
  const char* carID = "";
  const char* carFlag = "";
};
SignReward signRewardForDay(int day);

}  // namespace cs
