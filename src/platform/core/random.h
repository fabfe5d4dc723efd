#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace cs {

/// The game's one source of randomness (xoshiro128**). Same seed, same sequence, on every
/// machine and standard library: nothing here goes through <random>'s distributions.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);

  uint32_t nextU32();
  /// Uniform in [0, 1).
  float value();
  /// Uniform in [min, max] (inclusive both ends, as a designer expects of a float range).
  float range(float min, float max);
  /// Uniform integer in [min, maxExclusive); returns min when the range is empty.
  int range(int min, int maxExclusive);
  Vec3 insideUnitSphere();
  Vec2 insideUnitCircle();

 private:
  uint32_t m_s[4];
};

}  // namespace cs
