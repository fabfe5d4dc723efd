#pragma once

#include <cstdint>
#include <vector>

namespace cs {

class Random;

/// The two helpers of the prize wheel's draw.
class RandomToolMethods {
 public:
  RandomToolMethods() = delete;
  /// 10 to the power of the most digits after the decimal point among `probabilities` (each
  /// written with at most 15 significant digits); 0 when none has a fractional part or the list
  /// is empty. For 0.05, 0.06, 0.18 ... it is 100.
  static int64_t GetBaseNumber(const std::vector<double>& probabilities);
  /// A uniformly random whole number with min <= n < max (min when the range is empty). The
  /// upper 32 bits are drawn first, then the lower ones. Null `random` uses a fresh source.
  static int64_t GetRandomNumber(Random* random, int64_t min, int64_t max);
};

}  // namespace cs
