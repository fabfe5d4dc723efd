/*
 * Samples a height function on a regular grid and turns it into a mesh with normals and uvs. The
 * heightmap version only wraps the image in such a function and hands it to the first, so both
 * share the same layout.
 */
#include "platform/render/terrain_mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/image.h"
#include "platform/render/mesh_builder.h"

namespace cs::primitives {

// Calls `height` five times per vertex, and for border vertices up to one cell outside the
// terrain, so it must accept such positions. The default 200 m at 64 cells gives 3.125 m cells and
// 65 × 65 vertices.
Mesh terrain(const TerrainDesc& desc, const std::function<float(float x, float z)>& height) {
  Mesh mesh;
  MeshBuilder b(mesh);
  const int n = std::max(desc.resolution, 1);
  const Vec2 cell = desc.size / float(n);
  for (int iz = 0; iz <= n; ++iz) {
    for (int ix = 0; ix <= n; ++ix) {
      const float x = -0.5f * desc.size.x + cell.x * float(ix);
      const float z = -0.5f * desc.size.y + cell.y * float(iz);
      // Central differences over one cell give a smooth normal without a second pass.
      const float hx = height(x + cell.x, z) - height(x - cell.x, z);
      const float hz = height(x, z + cell.y) - height(x, z - cell.y);
      // A rise of 1 m per metre along x gives hx = 6.25 over 6.25 m, hence (-1, 1, 0) before
      // normalizing.
      const Vec3 normal = glm::normalize(Vec3(-hx / (2.0f * cell.x), 1.0f, -hz / (2.0f * cell.y)));
      b.vertex(Vec3(x, height(x, z), z), normal, Vec2(x, z) * desc.uvPerMetre);
    }
  }
  b.grid(0, n, n);
  return mesh;
}

Mesh terrain(const TerrainDesc& desc, const Image& heightmap, float heightScale) {
  if (heightmap.width <= 0 || heightmap.height <= 0)
    return terrain(desc, [](float, float) { return 0.0f; });
  // Clamping repeats the border pixels, which serves both the normals' samples outside the terrain
  // and the x0 + 1 neighbour at the last column.
  auto texel = [&](int x, int y) {
    x = std::clamp(x, 0, heightmap.width - 1);
    y = std::clamp(y, 0, heightmap.height - 1);
    return float(heightmap.pixels[std::size_t(y * heightmap.width + x) * 4]) / 255.0f;
  };
  return terrain(desc, [&](float x, float z) {
    // Edges land on pixel centres: for a width of 129 and a size of 200 m, x = -100, 0 and 100
    // give u = 0, 64 and 128.
    const float u = (x / desc.size.x + 0.5f) * float(heightmap.width - 1);
    const float v = (0.5f - z / desc.size.y) * float(heightmap.height - 1);
    const int x0 = int(std::floor(u)), y0 = int(std::floor(v));
    const float fx = u - float(x0), fy = v - float(y0);
    const float top = texel(x0, y0) + (texel(x0 + 1, y0) - texel(x0, y0)) * fx;
    const float bottom = texel(x0, y0 + 1) + (texel(x0 + 1, y0 + 1) - texel(x0, y0 + 1)) * fx;
    return (top + (bottom - top) * fy) * heightScale;
  });
}

}  // namespace cs::primitives
