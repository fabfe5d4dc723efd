/*
 * Saves a moment as seconds and later compares day numbers rather than elapsed time, so a stamp
 * from 23:30 no longer counts as today an hour later.
 */
#include "rewards/fu_utils.h"

namespace cs {

namespace {
constexpr const char* kDayKey1 = "lastDay1";
}

void FuUtils::RememberThisTime(SaveStore& store, const Clock& clock, int index) {
  if (index != 1) return;
  store.setFloat(kDayKey1, static_cast<float>(clock.now().totalSeconds()));
}

bool FuUtils::isSameDay(const SaveStore& store, const Clock& clock, int index) {
  if (index != 1) return false;
  const auto seconds = static_cast<int64_t>(store.getFloat(kDayKey1, 0.0f));
  const DateTime stamp = DateTime::fromTotalSeconds(seconds);
  return stamp.dayNumber() == clock.now().dayNumber();
}

}  // namespace cs
