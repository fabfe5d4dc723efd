#include "render_fixture.h"

#include <algorithm>

namespace cs::test {

Rgb meanColor(const Image& image, int cx, int cy, int radius) {
  Rgb sum;
  int n = 0;
  for (int y = std::max(cy - radius, 0); y <= std::min(cy + radius, image.height - 1); ++y) {
    for (int x = std::max(cx - radius, 0); x <= std::min(cx + radius, image.width - 1); ++x) {
      const uint8_t* p =
          &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
      sum.r += p[0] / 255.0f;
      sum.g += p[1] / 255.0f;
      sum.b += p[2] / 255.0f;
      ++n;
    }
  }
  if (n > 0) {
    sum.r /= float(n);
    sum.g /= float(n);
    sum.b /= float(n);
  }
  return sum;
}

}  // namespace cs::test
