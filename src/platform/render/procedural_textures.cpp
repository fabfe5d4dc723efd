/*
 * Computes images pixel by pixel from formulas and keeps nothing between calls, so the same size
 * gives the same picture. A pixel's position becomes a shade or an alpha, and `byte` clamps and
 * rounds it, which lets the formulas overshoot 1. The glows, shadow and stripes hold one colour
 * and vary only alpha; the tyre and asphalt are opaque and marked to repeat.
 */
#include "platform/render/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/math.h"

namespace cs::textures {

namespace {

uint8_t byte(float v) {
  return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Eases from 0 at `e0` to 1 at `e1`, flat beyond them; the edges must differ, as their gap is the
// divisor.
float smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

/// Cheap repeatable noise in 0..1 from integer coordinates.
float hashNoise(int x, int y) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

}  // namespace

Image softDot(int size) {
  Image img(size, size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 d = (Vec2(float(x), float(y)) + 0.5f) / float(size) * 2.0f - 1.0f;
      const float r = glm::length(d);
      // Corners lie up to about 1.41 from the centre; without the `max`, `pow` would get a
      // negative base and return NaN.
      const float a = std::pow(std::max(0.0f, 1.0f - r), 1.6f);
      img.set(x, y, 255, 255, 255, byte(a));
    }
  }
  return img;
}

Image flareGlow(int size) {
  Image img(size, size, 0);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Vec2 d = (Vec2(float(x), float(y)) + 0.5f) / float(size) * 2.0f - 1.0f;
      const float r = glm::length(d);
      const float core = std::exp(-r * r * 60.0f);
      const float halo = std::pow(std::max(0.0f, 1.0f - r), 3.0f) * 0.35f;
      // Each exponential peaks on one axis, giving four arms that fade out by radius 1.
      const float rays = (std::exp(-std::abs(d.x) * 70.0f) + std::exp(-std::abs(d.y) * 70.0f)) *
                         std::max(0.0f, 1.0f - r) * 0.35f;
      img.set(x, y, 255, 255, 255, byte(core + halo + rays));
    }
  }
  return img;
}

Image blobShadow(int width, int height) {
  Image img(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Vec2 d =
          (Vec2(float(x), float(y)) + 0.5f) / Vec2(float(width), float(height)) * 2.0f - 1.0f;
      // A rounded rectangle's distance, so the shadow keeps the car's boxy footprint.
      const Vec2 q = glm::abs(d) - Vec2(0.45f, 0.62f);
      // Negative inside the box, positive outside: the centre gives -0.45, below the -0.25 where
      // the fade starts, so it gets the full 0.92.
      const float outside =
          glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f);
      const float a = 1.0f - smooth(-0.25f, 0.42f, outside);
      img.set(x, y, 0, 0, 0, byte(a * 0.92f));
    }
  }
  img.mipmaps = true;
  return img;
}

Image tyreTread(int width, int height) {
  Image img(width, height, 0xff000000u);
  for (int y = 0; y < height; ++y) {
    const float v = (float(y) + 0.5f) / float(height);
    for (int x = 0; x < width; ++x) {
      const float u = (float(x) + 0.5f) / float(width);
      float shade = 0.16f;
      if (v > 0.3f && v < 0.7f) {
        // Blocks offset on each half so the grooves form a shallow chevron.
        const float across = (v - 0.5f) / 0.2f;
        // The groove shifts with distance from the centre line: at v = 0.5 it spans u 0 to 0.16,
        // near the band's edge about 0.75 to 0.91.
        const float phase = std::fmod(u + std::abs(across) * 0.25f + 1.0f, 1.0f);
        const bool lateralGroove = phase < 0.16f;
        const bool centreGroove = std::abs(across) < 0.08f;
        shade = (lateralGroove || centreGroove) ? 0.05f : 0.2f;
      } else {
        // A faint raised ring on the sidewall.
        shade = std::abs(v - 0.15f) < 0.02f || std::abs(v - 0.85f) < 0.02f ? 0.24f : 0.15f;
      }
      const uint8_t c = byte(shade);
      img.set(x, y, c, c, c, 255);
    }
  }
  img.repeat = true;
  return img;
}

Image racingStripes(int width, int height) {
  Image img(width, height, 0);
  for (int y = 0; y < height; ++y) {
    const float v = (float(y) + 0.5f) / float(height);
    for (int x = 0; x < width; ++x) {
      const float u = (float(x) + 0.5f) / float(width);
      // Two bands along the side, rising towards the front like a speed streak.
      const float slant = v - 0.18f * u;
      // In each product the first factor opens a band and the second closes it. The bands do not
      // overlap, so the sum stays within 1.
      const float stripe = smooth(0.30f, 0.31f, slant) * (1.0f - smooth(0.40f, 0.41f, slant)) +
                           smooth(0.45f, 0.46f, slant) * (1.0f - smooth(0.49f, 0.50f, slant));
      const float pin = smooth(0.545f, 0.55f, slant) * (1.0f - smooth(0.56f, 0.565f, slant));
      const float fadeEnds = smooth(0.05f, 0.2f, u) * (1.0f - smooth(0.9f, 0.98f, u));
      const float a = std::max(stripe, pin * 0.9f) * fadeEnds;
      img.set(x, y, 255, 255, 255, byte(a));
    }
  }
  return img;
}

Image asphalt(int size) {
  Image img(size, size, 0xff000000u);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Two octaves of grit: fine specks over broad, soft patches.
      // Cells wrap at the edge so the texture tiles without a seam.
      const int cells = std::max(size / 8, 1);
      const float fine = hashNoise(x, y);
      // Averages two grids of 8-pixel cells, one shifted by 4. At size 128, x = 124 wraps to cell
      // 0 of the shifted grid, the cell x = 0 uses.
      const float coarse = (hashNoise((x / 8) % cells, (y / 8) % cells) +
                            hashNoise(((x + 4) / 8) % cells, ((y + 4) / 8) % cells)) *
                           0.5f;
      const float g = 0.25f + 0.06f * coarse + 0.05f * (fine - 0.5f);
      img.set(x, y, byte(g * 0.97f), byte(g), byte(g * 1.02f), 255);
    }
  }
  img.repeat = true;
  return img;
}

}  // namespace cs::textures
