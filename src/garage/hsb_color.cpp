/*
 * Converts colours between RGBA and hue, saturation and brightness, holding no state. Both
 * directions clamp their inputs and treat the hue wheel as six sectors, which is why hue is
 * handled in sixths.
 */
#include "garage/hsb_color.h"

#include <algorithm>
#include <cmath>

namespace cs {
namespace {

// NaN and infinities become 0; std::clamp alone would let NaN through.
float clamp01(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

}  // namespace

HSBColor HSBColor::FromColor(const Color& color) {
  const float r = clamp01(color.r), g = clamp01(color.g), b = clamp01(color.b);
  const float high = std::max({r, g, b});
  const float low = std::min({r, g, b});
  const float span = high - low;
  HSBColor out;
  out.b = high;
  out.s = high > 0.0f ? span / high : 0.0f;
  out.a = clamp01(color.a);
  if (span <= 0.0f) return out;
  float sixths = 0.0f;  // hue in sixths of the wheel
  if (high == r)
    sixths = (g - b) / span;
  else if (high == g)
    sixths = 2.0f + (b - r) / span;
  else
    sixths = 4.0f + (r - g) / span;
  // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, which wraps to 5.5 and hue
  // 0.917.
  if (sixths < 0.0f) sixths += 6.0f;
  out.h = sixths / 6.0f;
  return out;
}

Color HSBColor::ToColor() const {
  float hue = std::isfinite(h) ? h - std::floor(h) : 0.0f;
  const float sat = clamp01(s), value = clamp01(b);
  const float sixths = hue * 6.0f;
  // A tiny negative hue can round up to exactly 1, giving 6 sixths; the remainder brings that back
  // to sector 0.
  const int sector = static_cast<int>(sixths) % 6;
  const float f = sixths - std::floor(sixths);
  const float p = value * (1.0f - sat);
  const float q = value * (1.0f - sat * f);
  const float t = value * (1.0f - sat * (1.0f - f));
  switch (sector) {
    case 0:
      return {value, t, p, clamp01(a)};
    case 1:
      return {q, value, p, clamp01(a)};
    case 2:
      return {p, value, t, clamp01(a)};
    case 3:
      return {p, q, value, clamp01(a)};
    case 4:
      return {t, p, value, clamp01(a)};
    default:
      return {value, p, q, clamp01(a)};
  }
}

}  // namespace cs
