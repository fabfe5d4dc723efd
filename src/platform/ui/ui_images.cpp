/*
 * Generates RGBA images in memory, four bytes per pixel in row order, by evaluating a formula at
 * each pixel. The glow starts from the disc and overwrites only its alpha, so both stay white and
 * differ just in coverage, while the gradient writes all four channels. Sizes below the minimum
 * are raised rather than rejected.
 */
#include "platform/ui/ui_images.h"

#include <algorithm>
#include <cmath>

namespace cs {

std::shared_ptr<Image> makeCircleImage(int diameter, float ringWidth) {
  const int d = std::max(diameter, 2);
  auto img = std::make_shared<Image>();
  img->width = img->height = d;
  // Transparent pixels are white too, so texture filtering does not pull dark colour into the
  // edge.
  img->pixels.assign(static_cast<std::size_t>(d) * d * 4, 255);
  img->mipmaps = false;
  const float r = static_cast<float>(d) * 0.5f;
  for (int y = 0; y < d; ++y)
    for (int x = 0; x < d; ++x) {
      // Distances run from pixel centres: with d = 4 (r = 2) a corner pixel is 2.12 away and gets
      // alpha 0, while its neighbour at 1.58 gets 0.42, stored as 107.
      const float dist =
          std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
      // Coverage of the outer edge, times (for a ring) the coverage of the hole's edge.
      float a = std::clamp(r - dist, 0.0f, 1.0f);
      if (ringWidth > 0.0f) a *= std::clamp(dist - (r - ringWidth), 0.0f, 1.0f);
      img->pixels[(static_cast<std::size_t>(y) * d + x) * 4 + 3] =
          static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  return img;
}

std::shared_ptr<Image> makeGlowImage(int diameter) {
  auto img = makeCircleImage(diameter);
  // The radius comes from the image, since makeCircleImage may have raised the diameter to 2.
  const float r = static_cast<float>(img->width) * 0.5f;
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) {
      const float d =
          std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
      // A smoothstep falloff has no visible rim, unlike a plain linear one.
      const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
      img->pixels[(static_cast<std::size_t>(y) * img->width + x) * 4 + 3] =
          static_cast<uint8_t>(std::lround(t * t * (3.0f - 2.0f * t) * 255.0f));
    }
  return img;
}

std::shared_ptr<Image> makeGradientImage(int width, int height, const uint8_t (&top)[4],
                                         const uint8_t (&bottom)[4]) {
  auto img = std::make_shared<Image>();
  img->width = std::max(width, 1);
  img->height = std::max(height, 1);
  img->pixels.resize(static_cast<std::size_t>(img->width) * img->height * 4);
  for (int y = 0; y < img->height; ++y) {
    // Dividing by height - 1 makes the last row exactly `bottom`; a single row takes `top`.
    const float t =
        img->height > 1 ? static_cast<float>(y) / static_cast<float>(img->height - 1) : 0.0f;
    for (int x = 0; x < img->width; ++x)
      for (int c = 0; c < 4; ++c)
        img->pixels[(static_cast<std::size_t>(y) * img->width + x) * 4 + c] =
            static_cast<uint8_t>(std::lround(top[c] + (bottom[c] - top[c]) * t));
  }
  return img;
}

}  // namespace cs
