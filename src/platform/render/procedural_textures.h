#pragma once

#include "platform/core/image.h"

/// Textures the renderer and the sample content draw with, made in code.
namespace cs::textures {

/// White with a soft round alpha falloff (particles, the default projector blob).
Image softDot(int size = 64);
/// A lamp's glare: bright core, soft halo and four thin star rays, white on alpha.
Image flareGlow(int size = 128);
/// A car's ground shadow seen from above: black, alpha densest under the body and fading out
/// past its outline; the long side runs along the image height.
Image blobShadow(int width = 64, int height = 128);
/// Rubber: tread blocks across the band v 0.3..0.7 and plain sidewalls (tiling along u).
Image tyreTread(int width = 64, int height = 64);
/// A sample vinyl: two racing stripes with a thin pin line, white on transparent.
Image racingStripes(int width = 256, int height = 128);
/// A tiling asphalt-and-grit ground texture.
Image asphalt(int size = 128);

}  // namespace cs::textures
