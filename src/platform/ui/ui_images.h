#pragma once

#include <memory>

#include "platform/core/image.h"

namespace cs {

/// A white disc (or, with `ringWidth` > 0, a ring of that many pixels) on transparent, with a
/// smooth one-pixel edge: the base of round gauges, knobs and indicator lights, tinted by the
/// widget's colour.
std::shared_ptr<Image> makeCircleImage(int diameter, float ringWidth = 0.0f);

/// A soft round glow: white, opaque at the centre and fading smoothly to nothing at the rim.
std::shared_ptr<Image> makeGlowImage(int diameter);

/// A vertical gradient from `top` to `bottom` (RGBA 0..255 each), for backdrops and card faces.
std::shared_ptr<Image> makeGradientImage(int width, int height, const uint8_t (&top)[4],
                                         const uint8_t (&bottom)[4]);

}  // namespace cs
