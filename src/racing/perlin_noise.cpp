/*
 * Computes repeatable 2D gradient noise in 0..1. The shuffled table picks a gradient for each
 * corner of the cell around the point, and the four contributions are blended with smoothed
 * weights.
 */
#include "racing/perlin_noise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace cs {

namespace {

// A fixed shuffle of 0..255 (a small linear congruential generator), so the noise is the same
// on every run and platform.
const std::array<uint8_t, 512>& permutation() {
  static const std::array<uint8_t, 512> table = [] {
    std::array<uint8_t, 256> p{};
    for (int k = 0; k < 256; ++k) p[std::size_t(k)] = uint8_t(k);
    uint32_t state = 0x2545F491u;
    // Swapping entries keeps each value exactly once.
    for (int k = 255; k > 0; --k) {
      state = state * 1664525u + 1013904223u;
      std::swap(p[std::size_t(k)], p[std::size_t((state >> 8) % uint32_t(k + 1))]);
    }
    // Doubled so that the largest index, 255 + 255 + 1 = 511, needs no wrapping.
    std::array<uint8_t, 512> twice{};
    for (int k = 0; k < 512; ++k) twice[std::size_t(k)] = p[std::size_t(k & 255)];
    return twice;
  }();
  return table;
}

float fade(float t) {
  // Runs from 0 to 1 with flat ends, so neighbouring cells join without a crease.
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float gradient(int hash, float x, float y) {
  switch (hash & 7) {
    case 0:
      return x + y;
    case 1:
      return -x + y;
    case 2:
      return x - y;
    case 3:
      return -x - y;
    case 4:
      return x;
    case 5:
      return -x;
    case 6:
      return y;
    default:
      return -y;
  }
}

}  // namespace

float perlinNoise(float x, float y) {
  const auto& p = permutation();
  const float fx = std::floor(x), fy = std::floor(y);
  // The mask also wraps negative cells, -1 to 255, and the pattern repeats every 256 units.
  const int xi = int(int64_t(fx) & 255), yi = int(int64_t(fy) & 255);
  const float dx = x - fx, dy = y - fy;
  const float u = fade(dx), v = fade(dy);
  const int aa = p[std::size_t(p[std::size_t(xi)] + yi)];
  const int ab = p[std::size_t(p[std::size_t(xi)] + yi + 1)];
  const int ba = p[std::size_t(p[std::size_t(xi + 1)] + yi)];
  const int bb = p[std::size_t(p[std::size_t(xi + 1)] + yi + 1)];
  const float x1 = gradient(aa, dx, dy) + (gradient(ba, dx - 1.0f, dy) - gradient(aa, dx, dy)) * u;
  const float x2 = gradient(ab, dx, dy - 1.0f) +
                   (gradient(bb, dx - 1.0f, dy - 1.0f) - gradient(ab, dx, dy - 1.0f)) * u;
  const float n = x1 + (x2 - x1) * v;  // about -1..1
  // At whole-number coordinates each contribution that counts is 0, so the result is exactly 0.5.
  return std::clamp(0.5f + 0.5f * n, 0.0f, 1.0f);
}

}  // namespace cs
