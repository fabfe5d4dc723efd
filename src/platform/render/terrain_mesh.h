#pragma once

#include <functional>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace cs {
struct Image;
}

namespace cs::primitives {

/// A square-celled height field in the XZ plane, centred on the origin, facing +Y.
struct TerrainDesc {
  Vec2 size{200.0f, 200.0f};  ///< metres along X and Z
  int resolution = 64;        ///< cells along each side (vertices: resolution + 1)
  float uvPerMetre = 0.1f;    ///< texture repeats per metre
};

/// Heights from a function of world x and z (metres in, metres out).
Mesh terrain(const TerrainDesc& desc, const std::function<float(float x, float z)>& height);
/// Heights from an image's red channel (0..255 maps to 0..`heightScale` metres), sampled
/// bilinearly; the image's top row lies along the +Z edge.
Mesh terrain(const TerrainDesc& desc, const Image& heightmap, float heightScale);

}  // namespace cs::primitives
