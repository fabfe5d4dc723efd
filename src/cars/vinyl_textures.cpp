/*
 * Draws vinyls from formulas: a design function hands paint() a lambda that maps u and v to a
 * colour, and paint() runs it for each pixel. Designs built on side(v) alone mirror about the
 * centre line. Noise comes from a seeded integer hash, so a design repeats exactly on every call.
 * families() stores function pointers, so an image is drawn only when a caller invokes an entry's
 * make.
 */
#include "cars/vinyl_textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/math.h"

namespace cs {
namespace {

constexpr int N = VinylTextures::kSize;

// Clamps before converting, because a float outside the range of uint8_t has no defined
// conversion. Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t byte(float v) {
  return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// Fills every pixel from `shade`, given u (0 rear .. 1 front) and v (0 left sill .. 1 right
/// sill, 0.5 the centre line); `shade` returns straight (unpremultiplied) RGBA.
template <class F>
Image paint(F shade) {
  Image image(N, N, 0u);
  for (int y = 0; y < N; ++y)
    for (int x = 0; x < N; ++x) {
      const float u = (float(x) + 0.5f) / float(N);
      // Flipped, so image row 0 has the highest v. The half-pixel offset samples pixel centres, so
      // u and v stay strictly between 0 and 1.
      const float v = 1.0f - (float(y) + 0.5f) / float(N);
      const Vec4 c = shade(u, v);
      image.set(x, y, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    }
  image.repeat = true;
  return image;
}

/// 1 inside [a, b] with a soft edge of `soft`, else 0.
float band(float x, float a, float b, float soft = 0.004f) {
  // The soft edge is centred on the bound: x = a gives 0.5, and full strength comes half of `soft`
  // further in. A band narrower than `soft` never reaches 1. Callers pass a bound outside the
  // coordinate's range, such as -1 or 2, to leave that end without an edge.
  return std::clamp(std::min(x - a, b - x) / soft + 0.5f, 0.0f, 1.0f);
}

/// Distance from the centre line, so one formula paints both sides.
float side(float v) {
  return std::abs(v - 0.5f);
}

Vec4 white(float alpha) {
  return {1.0f, 1.0f, 1.0f, alpha};
}

/// Fully saturated colour of hue `h` (0..1 round the colour wheel).
Vec3 hue(float h) {
  // Each channel is the same ramp, shifted by a third of the wheel. For h = 0 the mod gives (0, 4,
  // 2), then abs(x - 3) - 1 gives (2, 0, 0), which clamps to pure red.
  return glm::clamp(glm::abs(glm::mod(Vec3(h * 6.0f) + Vec3(0.0f, 4.0f, 2.0f), 6.0f) - 3.0f) - 1.0f,
                    0.0f, 1.0f);
}

// Deterministic value noise on a tiling lattice.
float lattice(int x, int y, int period, uint32_t seed) {
  // The second modulo handles negative input: -1 with period 6 becomes 5. A neighbour past the
  // last cell wraps to 0, which is what makes the noise tile.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  // Must stay unsigned: overflow then wraps by definition, while signed overflow would be
  // undefined.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float(h ^ (h >> 16)) / 4294967295.0f;
}

// Blends the four surrounding lattice values. The smoothed weights have zero slope at cell
// borders, so the lattice does not show as creases.
float valueNoise(float u, float v, int period, uint32_t seed) {
  const float x = u * float(period), y = v * float(period);
  const int xi = int(std::floor(x)), yi = int(std::floor(y));
  const float fx = x - float(xi), fy = y - float(yi);
  const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
  const float a = lattice(xi, yi, period, seed), b = lattice(xi + 1, yi, period, seed);
  const float c = lattice(xi, yi + 1, period, seed), d = lattice(xi + 1, yi + 1, period, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Adds four octaves, each twice as fine and half as strong as the one before. The weights 0.5 +
// 0.25 + 0.125 + 0.0625 make 0.9375, so the division restores the range 0..1. Changing the octave
// count means changing that divisor. The period stays whole, so each octave still tiles.
float fbm(float u, float v, int period, uint32_t seed) {
  float sum = 0.0f, amplitude = 0.5f;
  for (int octave = 0; octave < 4; ++octave) {
    sum += amplitude * valueNoise(u, v, period, seed + uint32_t(octave) * 17u);
    period *= 2;
    amplitude *= 0.5f;
  }
  return sum / 0.9375f;
}

/// Camouflage: layered blotches of `colours` (first is the ground colour), `period` blotches
/// across the texture; `pixel` > 0 snaps the pattern to a grid of that many cells.
Image camouflage(const Vec3 (&colours)[4], int period, uint32_t seed, int pixel = 0) {
  return paint([&](float u, float v) {
    if (pixel > 0) {
      // Samples at cell centres, so a whole cell gets one colour. With 64 cells on 256 pixels each
      // block is exactly 4 pixels; with 48 the blocks vary between 5 and 6.
      u = (std::floor(u * float(pixel)) + 0.5f) / float(pixel);
      v = (std::floor(v * float(pixel)) + 0.5f) / float(pixel);
    }
    Vec3 c = colours[0];
    const float thresholds[3] = {0.5f, 0.56f, 0.62f};
    // Later layers overwrite earlier ones, so colours[3] lies on top. The rising thresholds tend
    // to give later colours smaller patches.
    for (int layer = 0; layer < 3; ++layer)
      if (fbm(u, v, period, seed + uint32_t(layer) * 101u) > thresholds[layer])
        c = colours[layer + 1];
    return Vec4(c, 1.0f);
  });
}

Vec3 rgb(int hex) {
  return Vec3(float((hex >> 16) & 255), float((hex >> 8) & 255), float(hex & 255)) / 255.0f;
}

// --- Plain: white shapes that take the vinyl colour -----------------------------------------

Image twinStripes() {
  return paint([](float, float v) { return white(band(side(v), 0.018f, 0.06f)); });
}
Image centreStripe() {
  return paint([](float, float v) {
    const float s = side(v);
    // The -1 bound keeps the middle stripe solid across the centre line, where s is 0. The second
    // band adds a pinstripe about two pixels wide on either side.
    return white(std::max(band(s, -1.0f, 0.05f), band(s, 0.066f, 0.074f)));
  });
}
Image sideStripe() {
  return paint(
      [](float u, float v) { return white(band(side(v), 0.3f, 0.33f) * band(u, 0.08f, 0.92f)); });
}
Image sideSlashes() {
  return paint([](float u, float v) {
    const float s = side(v);
    // Shifts the slashes rearward towards the centre line: the first starts at u = 0.536 where s
    // is 0.46, but at u = 0.404 where s is 0.24.
    const float lean = u + 0.6f * (0.5f - s);
    float a = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float start = 0.56f + 0.06f * float(i);
      a = std::max(a, band(lean, start, start + 0.035f));
    }
    return white(a * band(s, 0.24f, 0.46f));
  });
}
Image checkerBand() {
  return paint([](float u, float v) {
    const float s = side(v);
    // Cells are 1/40 wide, so the band from 0.35 to 0.425 holds exactly three rows, 14 to 16.
    // Other limits would cut through squares.
    const int cu = int(std::floor(u * 40.0f)), cv = int(std::floor(s * 40.0f));
    return white(((cu + cv) % 2 == 0 ? 1.0f : 0.0f) * band(s, 0.35f, 0.425f) *
                 band(u, 0.05f, 0.95f));
  });
}
Image roundel() {
  return paint([](float u, float v) {
    // Scaling u makes the figure a narrow ellipse in the texture: the outer radius of 0.08 in v is
    // only 0.08 / 4.2 = 0.019 in u.
    const float du = (u - 0.47f) * 4.2f, dv = (side(v) - 0.33f);
    const float r = std::sqrt(du * du + dv * dv);
    return white(std::max(band(r, 0.065f, 0.08f), band(r, -1.0f, 0.045f)));
  });
}
Image flames() {
  return paint([](float u, float v) {
    const float s = side(v);
    // Tongue length stays within 0.25..0.49, measured back from the front. The absolute sine gives
    // rounded tips with sharp notches between them.
    const float tongue =
        0.3f + 0.14f * std::abs(std::sin(s * 46.0f)) + 0.05f * std::sin(s * 131.0f);
    return white(band(u, 1.0f - tongue, 2.0f, 0.01f) * band(s, -1.0f, 0.44f));
  });
}

// --- Colorful: designs with colours of their own -------------------------------------------

Image rainbowSweep() {
  return paint([](float u, float v) {
    const float s = side(v);
    // The band drifts towards the centre line, from 0.36 at the rear to 0.24 at the front.
    const float centre = 0.36f - 0.12f * u;
    return Vec4(hue(u * 0.85f), band(s, centre - 0.05f, centre + 0.05f, 0.01f));
  });
}
Image sunset() {
  return paint([](float u, float v) {
    const Vec3 c = glm::mix(rgb(0x5a1f8c), rgb(0xff8a1c), glm::smoothstep(0.0f, 1.0f, 1.0f - u));
    // Opaque up to u = 0.25 and fully clear from u = 0.85, so the purple front end of the gradient
    // mostly fades into the paint.
    return Vec4(c, glm::smoothstep(0.15f, 0.75f, 1.0f - u) * band(side(v), -1.0f, 0.47f));
  });
}
Image waves() {
  return paint([](float u, float v) {
    const float s = side(v);
    // Three whole periods along u make both ends of the texture meet. The two curves never cross,
    // so the light blue strip between them is unbroken.
    const float w1 = 0.3f + 0.04f * std::sin(u * 2.0f * kPi * 3.0f);
    const float w2 = 0.36f + 0.03f * std::sin(u * 2.0f * kPi * 3.0f + 1.3f);
    if (s > w2) return Vec4(rgb(0x0b3d91), 1.0f);
    if (s > w1) return Vec4(rgb(0x23c4e8), 1.0f);
    return Vec4(1.0f, 1.0f, 1.0f, band(s, w1 - 0.012f, w1 + 0.01f));
  });
}
Image neonGrid() {
  return paint([](float u, float v) {
    // The value is 0 in a cell's middle and 0.5 on its border, so the band from 0.44 up draws
    // lines along the borders.
    const float gu = std::abs(std::fmod(u * 24.0f, 1.0f) - 0.5f),
                gv = std::abs(std::fmod(v * 24.0f, 1.0f) - 0.5f);
    const float line = std::max(band(gu, 0.44f, 0.6f), band(gv, 0.44f, 0.6f));
    return Vec4(glm::mix(rgb(0xff2bd6), rgb(0x22e6ff), u), line);
  });
}
Image polkaDots() {
  return paint([](float u, float v) {
    const float cu = std::floor(u * 16.0f), cv = std::floor(v * 16.0f);
    const float du = u * 16.0f - cu - 0.5f, dv = v * 16.0f - cv - 0.5f;
    const float r = std::sqrt(du * du + dv * dv);
    // One random value sets both hue and size. The radius stays within 0.22..0.34 of a cell, so
    // neighbouring dots cannot touch.
    const float pick = lattice(int(cu), int(cv), 16, 7u);
    return Vec4(hue(pick), band(r, -1.0f, 0.22f + 0.12f * pick, 0.03f));
  });
}
Image tiger() {
  return paint([](float u, float v) {
    const float s = side(v);
    // The noise bends the stripes. It is sampled with v rather than s, so the two sides of the car
    // differ.
    const float stripe = std::sin((u * 18.0f + 2.5f * fbm(u, v, 8, 3u) + s * 3.0f) * kPi);
    return Vec4(stripe > 0.55f ? rgb(0x151515) : rgb(0xf07a12), 1.0f);
  });
}

// --- Camouflage ------------------------------------------------------------------------------

Image woodland() {
  const Vec3 c[4] = {rgb(0x5b6b3a), rgb(0x3b4a26), rgb(0x6e5a3a), rgb(0x1e1e18)};
  return camouflage(c, 6, 11u);
}
Image desert() {
  const Vec3 c[4] = {rgb(0xc8b48a), rgb(0xa98f62), rgb(0x8a6f48), rgb(0xe0d2ae)};
  return camouflage(c, 5, 23u);
}
Image urban() {
  const Vec3 c[4] = {rgb(0x8a8d90), rgb(0x5e6166), rgb(0xb9bbbd), rgb(0x2c2e31)};
  return camouflage(c, 6, 37u);
}
Image arctic() {
  const Vec3 c[4] = {rgb(0xeef1f4), rgb(0xc3cad2), rgb(0x98a2ad), rgb(0xdfe5ea)};
  return camouflage(c, 5, 41u);
}
Image digital() {
  const Vec3 c[4] = {rgb(0x6b7a4a), rgb(0x4a5634), rgb(0x8c9464), rgb(0x2a3020)};
  return camouflage(c, 6, 53u, 64);
}
Image navy() {
  const Vec3 c[4] = {rgb(0x2c3e5c), rgb(0x1b2a42), rgb(0x4b6384), rgb(0x0e1624)};
  return camouflage(c, 6, 67u, 48);
}

}  // namespace

Image VinylTextures::blank() {
  Image image(N, N, 0u);
  image.repeat = true;
  return image;
}

const std::vector<VinylTextures::Family>& VinylTextures::families() {
  // Built once, on the first call, and shared by later callers.
  static const std::vector<Family> kFamilies = {
      {"Camouflage",
       {{"000", &blank},
        {"001", &woodland},
        {"002", &desert},
        {"003", &urban},
        {"004", &arctic},
        {"005", &digital},
        {"006", &navy}}},
      {"Colorful",
       {{"000", &blank},
        {"001", &rainbowSweep},
        {"002", &sunset},
        {"003", &waves},
        {"004", &neonGrid},
        {"005", &polkaDots},
        {"006", &tiger}}},
      {"Plain",
       {{"000", &blank},
        {"001", &twinStripes},
        {"002", &centreStripe},
        {"003", &sideStripe},
        {"004", &sideSlashes},
        {"005", &checkerBand},
        {"006", &roundel},
        {"007", &flames}}},
  };
  return kFamilies;
}

}  // namespace cs
