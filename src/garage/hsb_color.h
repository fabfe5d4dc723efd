#pragma once

#include "platform/core/math.h"

namespace cs {

/// A colour as hue, saturation, brightness and alpha, each 0 to 1: the colour picker's own
/// value. Hue 0 and 1 are both red; a grey has saturation 0 and keeps whatever hue it is given.
struct HSBColor {
  float h = 0.0f;
  float s = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr bool operator==(const HSBColor&) const = default;

  /// The HSB form of `color`; channels outside 0..1 are clamped first. A grey (or black) gets
  /// hue 0, black also saturation 0.
  static HSBColor FromColor(const Color& color);
  /// The RGBA form; hue wraps (1.25 is 0.25), saturation, brightness and alpha are clamped.
  Color ToColor() const;
};

}  // namespace cs
