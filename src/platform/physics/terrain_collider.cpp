/*
 * Answers height and texture queries from a grid of samples and builds a Bullet heightfield from
 * the same heights. Samples are stored row by row with x running fastest, and a sample's texture
 * weights sit together at its index times textureCount. Queries turn a world point into clamped
 * grid coordinates and blend the four samples around it. valid() guards these paths because the
 * arrays and the grid size are separate fields that can disagree.
 */
#include "platform/physics/terrain_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/physics/physics_world_impl.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace cs {

namespace {

/// Bullet's heightfield reads heights it does not own; this keeps a scaled copy with it.
struct HeightData {
  std::vector<float> heights;
  HeightData(const std::vector<float>& h, float scaleY) : heights(h) {
    for (float& v : heights) v *= scaleY;
  }
};

// The order of the bases matters: HeightData must be constructed before its pointer is handed to
// Bullet, and it outlives the Bullet base on destruction.
class OwnedHeightfieldShape : private HeightData, public btHeightfieldTerrainShape {
 public:
  OwnedHeightfieldShape(int width, int length, const std::vector<float>& h, float scaleY,
                        float minH, float maxH)
      : HeightData(h, scaleY),
        btHeightfieldTerrainShape(width, length, heights.data(), minH, maxH, 1, false) {}
};

}  // namespace

bool TerrainCollider::valid() const {
  // One cell needs two samples per axis. The product is taken in size_t so that large grids don't
  // overflow int.
  return samplesX >= 2 && samplesZ >= 2 && cellSize > 0.0f &&
         heights.size() == static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ);
}

void TerrainCollider::resize(int newSamplesX, int newSamplesZ, float newCellSize,
                             int newTextureCount) {
  samplesX = std::max(newSamplesX, 2);
  samplesZ = std::max(newSamplesZ, 2);
  cellSize = newCellSize;
  textureCount = std::clamp(newTextureCount, 0, TextureMix::kMaxTextures);
  const auto samples = static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ);
  heights.assign(samples, 0.0f);
  textureWeights.assign(samples * static_cast<std::size_t>(textureCount), 0.0f);
  // A new terrain is covered fully by texture 0, so its mix sums to 1 from the start.
  if (textureCount > 0)
    for (std::size_t i = 0; i < samples; ++i)
      textureWeights[i * static_cast<std::size_t>(textureCount)] = 1.0f;
}

float TerrainCollider::sampleHeight(int x, int z) const {
  if (!valid()) return 0.0f;
  // Reads outside the grid take the nearest edge sample, whereas the setters ignore such indices.
  x = std::clamp(x, 0, samplesX - 1);
  z = std::clamp(z, 0, samplesZ - 1);
  return heights[static_cast<std::size_t>(z * samplesX + x)];
}

void TerrainCollider::setSampleHeight(int x, int z, float height) {
  if (!valid() || x < 0 || z < 0 || x >= samplesX || z >= samplesZ) return;
  heights[static_cast<std::size_t>(z * samplesX + x)] = height;
}

void TerrainCollider::setSampleWeights(int x, int z, const std::vector<float>& weights) {
  if (!valid() || x < 0 || z < 0 || x >= samplesX || z >= samplesZ) return;
  const auto n = static_cast<std::size_t>(textureCount);
  // An array that doesn't fit the grid is replaced by zeros, since weights stored with another
  // stride would be misread.
  if (textureWeights.size() != heights.size() * n) textureWeights.assign(heights.size() * n, 0.0f);
  const std::size_t base = static_cast<std::size_t>(z * samplesX + x) * n;
  for (std::size_t t = 0; t < n; ++t)
    textureWeights[base + t] = t < weights.size() ? weights[t] : 0.0f;
}

Vec2 TerrainCollider::gridCoordinates(const Vec3& worldPoint) const {
  const Vec3 local = transform().inverseTransformPoint(worldPoint);
  // Points beyond the border take the border's value. The second component runs along local z.
  return {std::clamp(local.x / cellSize, 0.0f, static_cast<float>(samplesX - 1)),
          std::clamp(local.z / cellSize, 0.0f, static_cast<float>(samplesZ - 1))};
}

float TerrainCollider::heightAt(const Vec3& worldPoint) const {
  if (!valid()) return transform().position().y;
  const Vec2 g = gridCoordinates(worldPoint);
  // Capped so that x0 + 1 exists at the far edge: with 5 samples and g.x = 4, x0 is 3 and fx is 1,
  // which picks sample 4 exactly.
  const int x0 = std::min(static_cast<int>(g.x), samplesX - 2);
  const int z0 = std::min(static_cast<int>(g.y), samplesZ - 2);
  const float fx = g.x - static_cast<float>(x0), fz = g.y - static_cast<float>(z0);
  const float h0 = glm::mix(sampleHeight(x0, z0), sampleHeight(x0 + 1, z0), fx);
  const float h1 = glm::mix(sampleHeight(x0, z0 + 1), sampleHeight(x0 + 1, z0 + 1), fx);
  // Going back through the transform applies its position, rotation and scale to the blended
  // height.
  const Vec3 local(g.x * cellSize, glm::mix(h0, h1, fz), g.y * cellSize);
  return transform().transformPoint(local).y;
}

TextureMix TerrainCollider::textureMix(const Vec3& worldPoint) const {
  TextureMix mix;
  const int n = std::clamp(textureCount, 0, TextureMix::kMaxTextures);
  if (!valid() || n == 0 ||
      textureWeights.size() != heights.size() * static_cast<std::size_t>(textureCount))
    return mix;
  mix.count = n;
  const Vec2 g = gridCoordinates(worldPoint);
  const int x0 = std::min(static_cast<int>(g.x), samplesX - 2);
  const int z0 = std::min(static_cast<int>(g.y), samplesZ - 2);
  const float fx = g.x - static_cast<float>(x0), fz = g.y - static_cast<float>(z0);
  // Bilinear shares that sum to 1: fx = 0.25 and fz = 0.5 give 0.375, 0.125, 0.375 and 0.125.
  const float corner[4] = {(1 - fx) * (1 - fz), fx * (1 - fz), (1 - fx) * fz, fx * fz};
  const int xs[4] = {x0, x0 + 1, x0, x0 + 1};
  const int zs[4] = {z0, z0, z0 + 1, z0 + 1};
  float total = 0.0f;
  for (int c = 0; c < 4; ++c) {
    // The stride is the stored textureCount, not the clamped n: with 10 textures the first 8 are
    // read but samples stay 10 apart.
    const std::size_t base =
        static_cast<std::size_t>(zs[c] * samplesX + xs[c]) * static_cast<std::size_t>(textureCount);
    for (int t = 0; t < n; ++t) {
      const float w =
          std::max(textureWeights[base + static_cast<std::size_t>(t)], 0.0f) * corner[c];
      mix.weights[static_cast<std::size_t>(t)] += w;
      total += w;
    }
  }
  // Stored weights needn't sum to 1, so the blend is normalised here. If all are zero they stay
  // zero, with count still set.
  if (total > 0.0f)
    for (int t = 0; t < n; ++t) mix.weights[static_cast<std::size_t>(t)] /= total;
  return mix;
}

Vec3 TerrainCollider::shapeOffset() const {
  if (!valid()) return Vec3(0.0f);
  // With 5 samples per axis, 2 m cells and heights from -1 to 3, the offset is (4, 1, 4).
  const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
  // Bullet centres a heightfield on its bounds; sample (0, 0) belongs at the origin.
  return {0.5f * cellSize * static_cast<float>(samplesX - 1), 0.5f * (*lo + *hi),
          0.5f * cellSize * static_cast<float>(samplesZ - 1)};
}

std::unique_ptr<btCollisionShape> TerrainCollider::createShape(const Vec3& scale) const {
  if (!valid()) return nullptr;
  const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
  const Vec3 s = glm::abs(scale);
  // The vertical scale goes into the copied heights and their bounds, so the local scaling below
  // keeps y at 1 to avoid applying it twice. Later edits to heights don't reach this shape.
  auto shape = std::make_unique<OwnedHeightfieldShape>(samplesX, samplesZ, heights, s.y, *lo * s.y,
                                                       *hi * s.y);
  // Bullet spaces samples one unit apart, so the cell size is applied as horizontal scale.
  shape->setLocalScaling(btVector3(cellSize * s.x, 1.0f, cellSize * s.z));
  shape->buildAccelerator();
  return shape;
}

}  // namespace cs
