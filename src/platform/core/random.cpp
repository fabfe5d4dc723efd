/*
 * Expands a 64-bit seed into 128 bits of state and steps that state with integer operations alone.
 * The float, integer and vector results are all derived from nextU32, so replaying a sequence
 * takes the same seed and the same calls in the same order.
 */
#include "platform/core/random.h"

#include <cmath>

namespace cs {

namespace {
uint64_t splitmix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}
uint32_t rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}
}  // namespace

void Random::setSeed(uint64_t seed) {
  uint64_t x = seed;
  const uint64_t a = splitmix64(x), b = splitmix64(x);
  m_s[0] = static_cast<uint32_t>(a);
  m_s[1] = static_cast<uint32_t>(a >> 32);
  m_s[2] = static_cast<uint32_t>(b);
  m_s[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero for ever, since the step only xors, shifts, rotates and
  // multiplies it.
  if ((m_s[0] | m_s[1] | m_s[2] | m_s[3]) == 0) m_s[0] = 1;
}

uint32_t Random::nextU32() {
  const uint32_t result = rotl(m_s[1] * 5, 7) * 9;
  const uint32_t t = m_s[1] << 9;
  m_s[2] ^= m_s[0];
  m_s[3] ^= m_s[1];
  m_s[1] ^= m_s[2];
  m_s[0] ^= m_s[3];
  m_s[2] ^= t;
  m_s[3] = rotl(m_s[3], 11);
  return result;
}

float Random::value() {
  // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216, still below
  // 1.
  return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f);
}

float Random::range(float min, float max) {
  // 24 bits over [0, 1]: both ends reachable.
  const float t = static_cast<float>(nextU32() >> 8) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

int Random::range(int min, int maxExclusive) {
  // An empty range returns without drawing, so the sequence does not move on.
  if (maxExclusive <= min) return min;
  // Widening before the subtraction keeps a span wider than an int from overflowing. With min 0
  // and maxExclusive 6, a draw of 0x80000000 gives 3.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Multiply-shift keeps the bias below 2^-32 for any span the game uses.
  const uint64_t r = (static_cast<uint64_t>(nextU32()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
}

Vec3 Random::insideUnitSphere() {
  // Points of the cube outside the ball are redrawn, about 48% of them, so the number of draws per
  // call varies.
  for (;;) {
    const Vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    const Vec2 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace cs
