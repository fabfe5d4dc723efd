#pragma once

#include <cstdint>
#include <string>

namespace cs {

/// A local calendar date and time.
struct DateTime {
  int year = 1970, month = 1, day = 1;  ///< month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
  /// "yyyy-MM-dd" (zero padded).
  std::string isoDate() const;
  /// Whole days since 1970-01-01 of the date part (calendar arithmetic, no time zones).
  int64_t dayNumber() const;
  /// Seconds since 1970-01-01 00:00 of this local date and time.
  int64_t totalSeconds() const;
  static DateTime fromTotalSeconds(int64_t seconds);
};

/// Where the game reads today's date (sign-in days, first-login stamps). Injected so that tests
/// and bots can move through days.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() const = 0;
};

/// The machine's local time.
class SystemClock final : public Clock {
 public:
  DateTime now() const override;
};

/// A clock that shows what it is told.
class FakeClock final : public Clock {
 public:
  explicit FakeClock(DateTime start = {2026, 1, 1, 12, 0, 0}) : m_now(start) {}
  DateTime now() const override { return m_now; }
  void set(const DateTime& when) { m_now = when; }
  void advanceSeconds(int64_t seconds) {
    m_now = DateTime::fromTotalSeconds(m_now.totalSeconds() + seconds);
  }
  void advanceDays(int days) { advanceSeconds(int64_t{days} * 86400); }

 private:
  DateTime m_now;
};

}  // namespace cs
