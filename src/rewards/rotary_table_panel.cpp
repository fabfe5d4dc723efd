/*
 * Runs a prize wheel whose result is fixed before anything moves. InitPrize() turns the prize
 * table into parallel lists of weights, grants and popup calls; a click draws an index, runs its
 * grant and starts slowing(), which sets only the pace and the moment when stopping is allowed.
 * update() moves the halo at that pace and ends the spin on the drawn slot. The two share
 * rewardTime and drawWinning, so a spin ends only if both keep running.
 */
#include "rewards/rotary_table_panel.h"

#include <cmath>
#include <cstdio>

#include "cars/assembly/car_assembly.h"
#include "cars/stock_car_properties.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/label.h"
#include "platform/ui/widget.h"
#include "rewards/ads_control.h"
#include "rewards/random_tool_methods.h"
#include "state/the_manager.h"

namespace cs {

const std::array<RotaryTablePanel::Prize, RotaryTablePanel::kSlotCount>&
RotaryTablePanel::prizeTable() {
  static const std::array<Prize, kSlotCount> kTable = {{
      {0, 0.05, "12", "diamond", 0, 12, ""},
      {1, 0.06, "Congratulations on getting a new car", "car", 0, 0, "050"},
      {2, 0.18, "Congratulations on getting a new car", "car", 0, 0, "090"},
      {3, 0.15, "5000", "cash", 5000, 0, ""},
      {4, 0.15, "5", "diamond", 0, 5, ""},
      {5, 0.15, "3000", "cash", 3000, 0, ""},
      {6, 0.18, "2", "diamond", 0, 2, ""},
      {7, 0.08, "2000", "cash", 2000, 0, ""},
  }};
  return kTable;
}

void RotaryTablePanel::awake() {
  registerOperation("OnClickDrawFun", [this] { OnClickDrawFun(); });
  rewardTransArr.clear();
  if (rewardImgTran)
    for (GameObject* slot : rewardImgTran->children()) rewardTransArr.emplace_back(slot);
  drawEnd = drawWinning = isOnClickPlaying = false;
  rewardTime = 0.6f;
  rewardTiming = 0.0f;
  InitPrize();
}

// The lists are filled in table order and later indexed by the drawn key, so a prize's key must
// equal its position in the table. Clearing them first keeps a second call from doubling the
// entries.
void RotaryTablePanel::InitPrize() {
  elements.clear();
  prize.clear();
  prizeShow.clear();
  std::vector<double> probabilities;
  for (const Prize& p : prizeTable()) {
    elements.emplace_back(p.key, p.probability);
    probabilities.push_back(p.probability);
    if (p.cash > 0) {
      prize.push_back([this, amount = p.cash] { grantMoney("Cash", amount); });
    } else if (p.diamonds > 0) {
      prize.push_back([this, amount = p.diamonds] { grantMoney("Diamond", amount); });
    } else {
      prize.push_back([this, car = std::string(p.carID)] { UnlockCar(car); });
    }
    prizeShow.push_back([this, t = p.text, ty = p.type] { ShowPrize(t, ty); });
  }
  basicNumber = RandomToolMethods::GetBaseNumber(probabilities);
  double sum = 0.0;
  for (double p : probabilities) sum += p;
  // Sums of doubles are often slightly off, hence the tolerance. A wrong total is only logged; the
  // draw still uses the table as it is.
  if (std::fabs(sum - 1.0) > 1e-9) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", sum);
    Log::warning(std::string("奖品概率设置错误！概率总和不为1:") + buf);
  }
}

int RotaryTablePanel::RandomPrizeIndex() {
  Random* source = random ? random : &engine().random();
  const int64_t r = RandomToolMethods::GetRandomNumber(source, 1, basicNumber + 1);
  int64_t sum = 0;
  // Adds up whole-number shares until the running total reaches r. With a basicNumber of 100 the
  // totals begin 5, 11, 29, so r = 20 passes slots 0 and 1 and stops at slot 2.
  for (const auto& [key, probability] : elements) {
    sum += static_cast<int64_t>(probability * static_cast<double>(basicNumber));
    if (sum >= r) return static_cast<int>(key);
  }
  return 0;
}

void RotaryTablePanel::OnClickDrawFun() {
  if (isOnClickPlaying) return;
  rewardIndex = RandomPrizeIndex();
  // Granting comes before the animation, so a spin cut short has already paid its prize.
  if (rewardIndex >= 0 && rewardIndex < static_cast<int>(prize.size())) prize[rewardIndex]();
  isOnClickPlaying = true;
  drawEnd = false;
  drawWinning = false;
  startRoutine(slowing());
}

// Changes the step time while update() does the moving: 0.8 s falls to 0.1 s in seven cuts, stays
// there for 2 s, then climbs to 0.6 s. One second later, about 4.2 s after the start, drawWinning
// allows the stop.
Routine RotaryTablePanel::slowing() {
  rewardTime = 0.8f;
  co_await wait_seconds(0.1f);
  for (int i = 0; i < 7; ++i) {
    rewardTime -= 0.1f;
    co_await wait_seconds(i < 6 ? 0.1f : 2.0f);
  }
  for (int i = 0; i < 5; ++i) {
    co_await wait_seconds(0.1f);
    rewardTime += 0.1f;
  }
  co_await wait_seconds(1.0f);
  drawWinning = true;
}

void RotaryTablePanel::update() {
  // Placed ahead of the early return so that the button is also switched back on after the spin
  // has ended.
  if (spinButton && spinButton->interactable() == isOnClickPlaying)
    spinButton->setInteractable(!isOnClickPlaying);
  if (!isOnClickPlaying || drawEnd) return;
  rewardTiming += engine().time().delta();
  if (rewardTiming < rewardTime) return;
  rewardTiming = 0.0f;
  const int count = rewardTransArr.empty() ? kSlotCount : static_cast<int>(rewardTransArr.size());
  haloIndex = (haloIndex + 1) % count;
  if (HaloImgTransform && haloIndex < static_cast<int>(rewardTransArr.size()))
    if (GameObject* slot = rewardTransArr[haloIndex].get())
      HaloImgTransform->transform().setLocalPosition(slot->transform().localPosition());
  if (onHaloStep) onHaloStep();
  // The test comes after the step, so a halo already on the prize when drawWinning is set makes
  // one more full round.
  if (drawWinning && haloIndex == rewardIndex) {
    isOnClickPlaying = false;
    drawEnd = true;
    if (rewardIndex < static_cast<int>(prizeShow.size())) prizeShow[rewardIndex]();
    if (onStopped) onStopped(rewardIndex);
  }
}

void RotaryTablePanel::grantMoney(const char* key, int amount) {
  SaveStore& s = TheManager::store();
  s.setInt(key, s.getInt(key) + amount);
}

void RotaryTablePanel::UnlockCar(const std::string& carID) {
  SaveStore& s = TheManager::store();
  if (s.getInt(carID) == 1) return;
  const std::string path = "CarPrefabs/" + carID + "_Car";
  // Loading comes before the transaction, so a missing record leaves the save untouched.
  const auto record = engine().resources().load<StockCarProperties>(path);
  if (!record) {
    Log::error("Prize wheel: no car record at " + path);
    return;
  }
  SaveTransaction t(s);
  s.setInt(record->carID, 1);
  AdsControl::SetCarPrefs(*record);
  s.setInt(record->carID + "Test", 1);
  t.commit();
  CarAssembly::GetCurrentCarValues(engine().resources(), true);
}

void RotaryTablePanel::ShowPrize(const std::string& prizeText, std::string_view type) {
  if (text) text->setText(prizeText);
  // A car turns both icons off; an unknown type leaves them as they were.
  if (type == "diamond" || type == "cash" || type == "car") {
    if (diamond) diamond->setActive(type == "diamond");
    if (cash) cash->setActive(type == "cash");
  }
  if (effect) effect->setActive(true);
}

}  // namespace cs
