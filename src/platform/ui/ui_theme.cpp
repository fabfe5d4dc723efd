/*
 * Colour helpers that return a changed copy without clamping: a 0.2 channel lightened by 0.5
 * becomes 0.6, darkened 0.1.
 */
#include "platform/ui/ui_theme.h"

namespace cs {

Color lighten(const Color& c, float amount) {
  return {c.r + (1.0f - c.r) * amount, c.g + (1.0f - c.g) * amount, c.b + (1.0f - c.b) * amount,
          c.a};
}

Color darken(const Color& c, float amount) {
  const float k = 1.0f - amount;
  return {c.r * k, c.g * k, c.b * k, c.a};
}

Color fade(const Color& c, float factor) {
  return {c.r, c.g, c.b, c.a * factor};
}

}  // namespace cs
