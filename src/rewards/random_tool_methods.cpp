/*
 * Provides the whole-number arithmetic for a weighted draw: GetBaseNumber finds a power of ten
 * that turns decimal probabilities into whole shares, and GetRandomNumber draws a number from a
 * half-open range.
 */
#include "rewards/random_tool_methods.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/core/random.h"

namespace cs {

namespace {

// Uniform in [lo, hi) for a span up to 2^32, without the bias of a plain modulo.
int64_t uniform(Random& random, int64_t lo, int64_t hi) {
  if (hi <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(hi - lo);
  if (span > 0xFFFFFFFFull) return lo + static_cast<int64_t>(random.nextU32());
  // The largest multiple of span within 2^32; draws at or above it are repeated, since they would
  // favour small remainders. For a span of 100 it is 4294967200, so 96 of the 2^32 values are
  // rejected.
  const uint64_t limit = (0x100000000ull / span) * span;
  uint64_t v;
  do {
    v = random.nextU32();
  } while (v >= limit);
  return lo + static_cast<int64_t>(v % span);
}

}  // namespace

int64_t RandomToolMethods::GetBaseNumber(const std::vector<double>& probabilities) {
  int most = -1;
  for (double p : probabilities) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", p);
    const char* dot = std::strchr(buf, '.');
    // Whole numbers print without a point and don't count.
    if (!dot) continue;
    const char* end = std::strpbrk(dot, "eE");
    const int digits = static_cast<int>(end ? end - dot - 1 : std::strlen(dot + 1));
    if (digits > most) most = digits;
  }
  if (most < 0) return 0;
  int64_t base = 1;
  // 10^18 is the largest power of ten that fits in int64_t.
  for (int i = 0; i < most && i < 18; ++i) base *= 10;
  return base;
}

int64_t RandomToolMethods::GetRandomNumber(Random* random, int64_t min, int64_t max) {
  // Seeded from the clock, and used just when the caller passes no source.
  Random local(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  Random& r = random ? *random : local;
  if (max <= min) return min;
  const int64_t hiMin = min >> 32, hiMax = max >> 32;
  const int64_t loMin = static_cast<uint32_t>(min), loMax = static_cast<uint32_t>(max);
  const int64_t hi = hiMin == hiMax ? hiMin : uniform(r, hiMin, hiMax);
  int64_t lo;
  if (hi == hiMin)
    lo = uniform(r, std::min(loMin, loMax), std::max(loMin, loMax));
  else
    lo = uniform(r, 0, 2147483647);
  return static_cast<int64_t>((static_cast<uint64_t>(hi) << 32) | static_cast<uint64_t>(lo));
}

}  // namespace cs
