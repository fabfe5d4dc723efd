#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
class Label;
class Random;
class Widget;

/// The prize wheel of the loading screen: eight slots, a weighted draw per watched video, the
/// prize granted at once, then a halo that runs around the slots, slows down and stops on the
/// prize, where a popup names it.
class RotaryTablePanel : public Component {
 public:
  static constexpr int kSlotCount = 8;

  /// One slot of the prize table.
  struct Prize {
    int64_t key;
    double probability;
    const char* text;  ///< the popup's text
    const char* type;  ///< "diamond", "cash" or "car"
    int cash = 0;
    int diamonds = 0;
    const char* carID = "";
  };
  /// The prize table, in slot order.
  static const std::array<Prize, kSlotCount>& prizeTable();

  Ref<GameObject> rewardImgTran;     ///< parent of the eight slots, in slot order
  Ref<GameObject> HaloImgTransform;  ///< the highlight moved from slot to slot
  std::vector<Ref<GameObject>> rewardTransArr;
  bool drawEnd = false;
  bool drawWinning = false;
  float rewardTime = 0.8f;    ///< seconds between two halo steps
  float rewardTiming = 0.0f;  ///< seconds since the last step
  int haloIndex = 0;
  int rewardIndex = 0;
  bool isOnClickPlaying = false;
  int64_t basicNumber = 0;
  std::vector<std::pair<int64_t, double>> elements;
  std::vector<std::function<void()>> prize;
  std::vector<std::function<void()>> prizeShow;
  Ref<Label> text;
  Ref<GameObject> diamond;
  Ref<GameObject> cash;
  Ref<GameObject> effect;
  /// The spin button, not pressable while a spin runs (optional).
  Ref<Widget> spinButton;
  /// Where the draw takes its numbers (the engine's seeded source when null).
  Random* random = nullptr;
  /// Called on every halo step (the tick sound) and when the halo stops (the win sound).
  std::function<void()> onHaloStep;
  std::function<void(int slot)> onStopped;

  /// Starts one spin: draw, grant, animation. Ignored while a spin runs.
  void OnClickDrawFun();
  void ShowPrize(const std::string& prizeText, std::string_view type);
  /// The car prize: an unowned car becomes a trial car (one transaction); an owned one gives
  /// nothing.
  void UnlockCar(const std::string& carID);
  /// The draw: a slot index by the table's weights.
  int RandomPrizeIndex();
  /// Fills the table (`elements`, `prize`, `prizeShow`, `basicNumber`).
  void InitPrize();

  void awake() override;
  void update() override;

 private:
  Routine slowing();
  void grantMoney(const char* key, int amount);
};

}  // namespace cs
