/*
 * Runs a seven-day sign-in calendar kept in the save store. start() compares the last login date
 * with the clock, moves "rewards" to the current day and sets up the tiles and buttons.
 * GetRewards() pays at once or goes through a video to onVideo(), which doubles money or hands
 * over a car. A "daysN" key marks a day as taken and is written in the same transaction as its
 * reward, so a day pays once.
 */
#include "rewards/sign_days.h"

#include <cstdio>

#include "cars/assembly/car_assembly.h"
#include "cars/stock_car_properties.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/label.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/sprite.h"
#include "rewards/ads_control.h"
#include "state/ad_placements.h"
#include "state/the_manager.h"

namespace cs {

namespace {

// A direct child named "OK" wins over one nested deeper; the deep search is only the fallback.
GameObject* findMark(GameObject& tile) {
  for (GameObject* c : tile.children())
    if (c->name() == "OK") return c;
  return tile.findDeep("OK");
}

// Zero padding keeps year, month and day at fixed offsets, which CheckLastLogIn() relies on when
// it cuts the text: 5 March 2024 becomes "20240305".
std::string eightDigitDate(const DateTime& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
  return buf;
}

// Decimal digits of `text` from `from`, `count` of them (all the rest for -1); false when
// something else is there.
bool digits(const std::string& text, std::size_t from, int count, int& out) {
  // substr() throws when the start lies beyond the end, so short text is turned away first. The
  // limit of four digits below keeps the number well within an int.
  if (from >= text.size()) return false;
  const std::string part = count < 0 ? text.substr(from) : text.substr(from, count);
  if (part.empty() || part.size() > 4) return false;
  out = 0;
  for (char c : part) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

std::string dayKey(int day) {
  return "days" + std::to_string(day);
}

}  // namespace

// Car days carry an amount of 0, which is how GetRewards() refuses to pay them without a video.
// The last text is the extra save key that grantCar() sets.
SignReward signRewardForDay(int day) {
  switch (day) {
    case 1:
      return {1000, false};
    case 2:
      return {0, false, true, "120", "120days2"};
    case 3:
      return {5000, false};
    case 4:
      return {10, true};
    case 5:
      return {10000, false};
    case 6:
      return {15, true};
    case 7:
      return {0, false, true, "095", "095days7"};
    default:
      return {};
  }
}

std::string SignDays::today() const {
  return eightDigitDate(engine().clock().now());
}

// Returns 0 for a first login, 1 when a new day was opened and -1 when nothing changed. A long
// absence still moves the calendar by one day: coming back after five days turns "rewards" from 2
// into 3.
int SignDays::CheckLastLogIn(const std::string& lastLogIn) {
  SaveStore& s = TheManager::store();
  if (lastLogIn.empty()) {
    s.setInt("rewards", 1);
    s.setString("OldLastLogin", today());
    return 0;
  }
  int year = 0, month = 0, day = 0;
  // A stored date that is not a date never opens a new day (nothing to count from).
  if (!digits(lastLogIn, 0, 4, year) || !digits(lastLogIn, 4, 2, month) ||
      !digits(lastLogIn, 6, -1, day) || month < 1 || month > 12 || day < 1 || day > 31) {
    Log::warning("Sign-in: unreadable last login date \"" + lastLogIn + "\"");
    return -1;
  }
  // Counting from midnight makes calendar days matter, not 24-hour spans. A login at 23:50
  // followed by one at 00:10 the next day gives 87000 s, which is one whole day.
  const DateTime midnight{year, month, day, 0, 0, 0};
  const int64_t seconds = engine().clock().now().totalSeconds() - midnight.totalSeconds();
  // Truncated toward zero: a clock set back gives 0 or less and counts as the same day.
  const int64_t wholeDays = seconds / 86400;
  if (wholeDays < 1) return -1;
  SaveTransaction t(s);
  s.setInt("isSigned", 0);
  s.setInt("rewards", s.getInt("rewards") + 1);
  s.setString("OldLastLogin", today());
  t.commit();
  return 1;
}

void SignDays::awake() {
  registerOperation("GiveUp", [this] { GiveUp(); });
  registerOperation("Yes", [this] { Yes(); });
  registerOperation("No", [this] { No(); });
  registerOperation("CloseEffect", [this] { CloseEffect(); });
  for (auto& tween : dayScale)
    if (tween) tween->setEnabled(false);
}

void SignDays::start() {
  SaveStore& s = TheManager::store();
  // "OldLastLogin" holds the date written by the latest successful check. It is copied to
  // "LastLogIn" before CheckLastLogIn() can overwrite it with today's date.
  if (s.getInt("SignInTime") != 0) {
    s.setString("LastLogIn", s.getString("OldLastLogin"));
  } else {
    s.setInt("SignInTime", 1);
  }
  const int check = CheckLastLogIn(s.getString("LastLogIn"));
  // Must be read after the check, which may just have raised it.
  const int current = s.getInt("rewards");
  if (check == -1 && (current < 1 || current > kDayCount)) return;

  for (int i = 0; i < kDayCount; ++i) {
    const int n = i + 1;
    const int taken = s.getInt(dayKey(n));
    // The open day gets its mark, its animation and its buttons, and ends the loop so later tiles
    // stay untouched. With "rewards" at 3 and day 3 untaken, tiles 1 and 2 are dimmed and tile 3
    // is offered.
    if (n == current && taken == 0) {
      if (days[i])
        if (GameObject* mark = findMark(*days[i])) mark->setActive(true);
      if (dayScale[i]) {
        dayScale[i]->setEnabled(true);
        dayScale[i]->restart();
      }
      // Repeats the car days of signRewardForDay(), so a change to that table has to be made here
      // too.
      const bool carDay = n == 2 || n == 7;
      if (getButton) getButton->setActive(!carDay);
      if (watchButtonx2) watchButtonx2->setActive(!carDay);
      if (watchButton) watchButton->setActive(carDay);
      if (giveUp) giveUp->setActive(carDay);
      break;
    }
    // A day that was passed without claiming is dimmed like a taken one.
    if (taken == 1 || n < current) markTaken(i);
  }
}

// Balances are read from the store every frame, so the granting methods need not refresh the
// labels. The come-back label shows only while none of the four buttons is active.
void SignDays::update() {
  const SaveStore& s = TheManager::store();
  if (cashLabel) cashLabel->setText(std::to_string(s.getInt("Cash")));
  if (DiamondLabel) DiamondLabel->setText(std::to_string(s.getInt("Diamond")));
  if (comeBackLabel) {
    bool any = false;
    for (const auto& b : {getButton, watchButton, giveUp, watchButtonx2})
      any = any || (b && b->activeSelf());
    if (comeBackLabel->activeSelf() == any) comeBackLabel->setActive(!any);
  }
}

void SignDays::OnPanelEnabled() {
  if (AdsControl* ads = AdsControl::instance()) ads->EnterAdScene(2, AdPlacement::kSignIn);
}

// Takes a zero-based index, while the save keys and "rewards" count from 1; callers pass day - 1.
void SignDays::markTaken(int index) {
  if (index < 0 || index >= kDayCount) return;
  if (GameObject* tile = days[index].get()) {
    if (GameObject* mark = findMark(*tile)) mark->setActive(false);
    if (auto* sprite = tile->getComponent<Sprite>()) sprite->setColor({1.0f, 1.0f, 1.0f, 0.5f});
  }
  if (dayScale[index]) {
    dayScale[index]->setEnabled(false);
    dayScale[index]->resetToBeginning();
  }
}

void SignDays::GetRewards(GameObject& pressed) {
  SaveStore& s = TheManager::store();
  s.setInt("isSigned", 1);
  // The name of the pressed object picks the route: "Claim" pays the plain amount now, and another
  // name asks for a video.
  if (pressed.name() != "Claim") {
    Ref<SignDays> self(this);
    if (AdsControl* ads = AdsControl::instance())
      ads->ShowVideoAd(AdPlacement::kSignIn, [self](bool watched) {
        if (self) self->onVideo(watched);
      });
    return;
  }
  const int day = s.getInt("rewards");
  const SignReward reward = signRewardForDay(day);
  if (reward.amount == 0 || s.getInt(dayKey(day)) != 0) return;
  SaveTransaction t(s);
  const char* wallet = reward.diamonds ? "Diamond" : "Cash";
  s.setInt(wallet, s.getInt(wallet) + reward.amount);
  s.setInt(dayKey(day), 1);
  t.commit();
  markTaken(day - 1);
  if (getButton) getButton->setActive(false);
  if (watchButtonx2) watchButtonx2->setActive(false);
  ShowEffect(std::to_string(reward.amount), reward.diamonds ? "diamond" : "cash");
}

void SignDays::onVideo(bool watched) {
  if (!watched) return;
  if (AdsControl* ads = AdsControl::instance()) ads->SendEvent_analytics("check_double_rv");
  SaveStore& s = TheManager::store();
  // The day is read and checked again because it may have been taken while the video played.
  const int day = s.getInt("rewards");
  if (day < 1 || day > kDayCount || s.getInt(dayKey(day)) != 0) return;
  const SignReward reward = signRewardForDay(day);
  if (reward.car) return grantCar(day, day - 1);
  // A video doubles the money: day 3 pays 10000 cash instead of 5000, and day 6 pays 30 diamonds
  // instead of 15.
  const int amount = reward.amount * 2;
  SaveTransaction t(s);
  const char* wallet = reward.diamonds ? "Diamond" : "Cash";
  s.setInt(wallet, s.getInt(wallet) + amount);
  s.setInt(dayKey(day), 1);
  t.commit();
  markTaken(day - 1);
  if (getButton) getButton->setActive(false);
  if (watchButtonx2) watchButtonx2->setActive(false);
  ShowEffect(std::to_string(amount), reward.diamonds ? "diamond" : "cash");
}

void SignDays::grantCar(int day, int index) {
  const SignReward reward = signRewardForDay(day);
  const std::string path = std::string("CarPrefabs/") + reward.carID + "_Car";
  const auto record = engine().resources().load<StockCarProperties>(path);
  if (!record) {
    // The day stays untaken, so the car can still be won once the game has it.
    Log::error("Sign-in: no car record at " + path);
    return;
  }
  // The car also becomes the current one here. All keys are committed before GetCurrentCarValues()
  // runs, so it finds the new choice in the store.
  SaveStore& s = TheManager::store();
  SaveTransaction t(s);
  s.setInt(record->carID, 1);
  s.setString("CurrentCarID", record->carID);
  AdsControl::SetCarPrefs(*record);
  s.setInt(reward.carFlag, 1);
  s.setInt(dayKey(day), 1);
  t.commit();
  CarAssembly::GetCurrentCarValues(engine().resources(), true);
  ShowEffect("Congratulations on getting a Car", "car");
  markTaken(index);
  if (watchButton) watchButton->setActive(false);
  if (giveUp) giveUp->setActive(false);
}

void SignDays::GiveUp() {
  if (confirm) confirm->setActive(true);
}

// Giving up only closes the windows. The day's key is not written, so the car stays available as
// long as "rewards" stays on that day.
void SignDays::Yes() {
  if (confirm) confirm->setActive(false);
  if (signPanel) signPanel->setActive(false);
}

void SignDays::No() {
  if (confirm) confirm->setActive(false);
}

void SignDays::CloseEffect() {
  if (effect) effect->setActive(false);
}

// A car hides both currency icons; an unknown type keeps whichever were showing.
void SignDays::ShowEffect(const std::string& text, std::string_view type) {
  if (signRewardLabel) signRewardLabel->setText(text);
  if (type == "cash" || type == "diamond" || type == "car") {
    if (cashIcon) cashIcon->setActive(type == "cash");
    if (diamondIcon) diamondIcon->setActive(type == "diamond");
  }
  if (effect) effect->setActive(true);
}

}  // namespace cs
