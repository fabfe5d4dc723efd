#pragma once

#include "platform/core/clock.h"
#include "platform/save/save_store.h"

namespace cs {

/// Day stamps of the advert glue: remember a moment under an index and ask later whether it was
/// today. Only index 1 has a key ("lastDay1"); other indices store nothing and are never today.
class FuUtils {
 public:
  FuUtils() = delete;
  /// Stores the clock's current moment as seconds since 1970 in a 32-bit float (good to about
  /// two minutes, enough for a date).
  static void RememberThisTime(SaveStore& store, const Clock& clock, int index);
  /// Whether the stored moment (0, that is 1970, when absent) falls on the clock's current date.
  static bool isSameDay(const SaveStore& store, const Clock& clock, int index);
};

}  // namespace cs
