/*
 * Paints the track's textures pixel by pixel in code, so no image files are loaded here. Every
 * image comes from the same helper, which marks it as repeating, and the noisy ones draw from a
 * generator seeded by the caller, so equal arguments give the same picture.
 */
#include "racing/track_textures.h"

#include <algorithm>

#include "platform/core/random.h"

namespace cs::track_textures {

namespace {
// Clamping comes first so that brightened noise saturates instead of wrapping round to dark;
// adding 0.5 rounds to nearest, so 0.5 becomes 128.
uint8_t byte(float v) {
  return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// Every track surface repeats along the whole circuit: a clamped texture would show its first
/// tile and then only its edge colour (a kerb solid red, gravel a flat beige).
std::shared_ptr<Image> tiling(int width, int height) {
  auto image = std::make_shared<Image>(width, height);
  image->repeat = true;
  return image;
}
}  // namespace

std::shared_ptr<Image> speckled(const Color& base, float variation, uint32_t seed, int size) {
  auto image = tiling(size, size);
  Random random(seed);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // One factor for all three channels varies the brightness and keeps the hue.
      const float n = 1.0f + random.range(-variation, variation);
      image->set(x, y, byte(base.r * n), byte(base.g * n), byte(base.b * n));
    }
  return image;
}

std::shared_ptr<Image> kerb() {
  auto image = tiling(8, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 8; ++x) {
      if (y < 16)
        image->set(x, y, 200, 28, 24);
      else
        image->set(x, y, 236, 236, 232);
    }
  return image;
}

std::shared_ptr<Image> chequer(int squares) {
  // Two rows of cells are enough for the pattern to repeat along its height. Across, an even count
  // is needed for the colours to keep alternating where the image repeats.
  const int cell = 8, size = squares * cell;
  auto image = tiling(size, cell * 2);
  for (int y = 0; y < cell * 2; ++y)
    for (int x = 0; x < size; ++x) {
      const bool white = ((x / cell) + (y / cell)) % 2 == 0;
      const uint8_t v = white ? 240 : 20;
      image->set(x, y, v, v, v);
    }
  return image;
}

std::shared_ptr<Image> armco() {
  auto image = tiling(8, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 8; ++x) {
      // The strict bounds make each ridge two pixels high: rows 11 and 12, and rows 21 and 22.
      const bool ridge = (y > 10 && y < 13) || (y > 20 && y < 23);
      const bool post = y < 6;
      const uint8_t v = post ? 70 : ridge ? 120 : 178;
      image->set(x, y, v, uint8_t(v + 2), uint8_t(v + 6));
    }
  return image;
}

std::shared_ptr<Image> crowd(uint32_t seed) {
  const int w = 128, h = 64;
  auto image = tiling(w, h);
  Random random(seed);
  const Color shirts[] = {{0.85f, 0.15f, 0.12f, 1}, {0.95f, 0.85f, 0.2f, 1},
                          {0.15f, 0.35f, 0.8f, 1},  {0.9f, 0.9f, 0.9f, 1},
                          {0.1f, 0.6f, 0.3f, 1},    {0.95f, 0.55f, 0.15f, 1}};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image->set(x, y, 38, 40, 48);
  // Dots of 2 by 2 pixels on a 3 by 4 grid leave one dark column and two dark rows between
  // neighbours.
  for (int y = 1; y < h; y += 4)
    for (int x = 1; x < w; x += 3) {
      if (random.value() < 0.2f) continue;
      const Color& c = shirts[random.range(0, 6)];
      // x reaches 127 in the last column, so half of that dot would fall outside the image without
      // the bounds test.
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
          if (x + dx < w && y + dy < h) image->set(x + dx, y + dy, byte(c.r), byte(c.g), byte(c.b));
    }
  return image;
}

}  // namespace cs::track_textures
