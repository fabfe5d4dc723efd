#pragma once

#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/raycast_hit.h"

namespace cs {

/// A heightfield: a grid of heights over the object's local x/z plane, sample (0, 0) at the
/// object's origin, with per-sample texture weights so that gameplay can ask which ground a
/// point is on (sand, grass, rock...). Static ground only. `center` is not used.
class TerrainCollider : public Collider {
 public:
  int samplesX = 2;       ///< grid points along local x, >= 2
  int samplesZ = 2;       ///< grid points along local z, >= 2
  float cellSize = 1.0f;  ///< metres between neighbouring samples, > 0
  /// samplesX x samplesZ heights in metres above the origin, `heights[z * samplesX + x]`.
  std::vector<float> heights;
  int textureCount = 0;  ///< textures painted on the terrain, 0..TextureMix::kMaxTextures
  /// samplesX x samplesZ x textureCount weights, `textureWeights[(z * samplesX + x) * textureCount
  /// + t]`.
  std::vector<float> textureWeights;

  /// Sets the grid size, flat at height 0, every sample painted with texture 0 alone.
  void resize(int newSamplesX, int newSamplesZ, float newCellSize, int newTextureCount);
  float sampleHeight(int x, int z) const;
  void setSampleHeight(int x, int z, float height);
  /// Paints one sample: `weights` has `textureCount` entries (normalised when read).
  void setSampleWeights(int x, int z, const std::vector<float>& weights);
  /// Extent of the grid along local x and z, metres.
  Vec2 extent() const {
    return {cellSize * static_cast<float>(samplesX - 1),
            cellSize * static_cast<float>(samplesZ - 1)};
  }

  /// The surface height (world y) under a world point, bilinear between samples, clamped to the
  /// grid's edge.
  float heightAt(const Vec3& worldPoint) const;
  /// The texture blend under a world point: bilinear between the four nearest samples, summing to
  /// 1, clamped to the grid's edge; empty when the terrain has no textures.
  TextureMix textureMix(const Vec3& worldPoint) const;

 protected:
  std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;
  Vec3 shapeOffset() const override;
  bool staticOnly() const override { return true; }

 private:
  /// Grid coordinates (fractional sample indices) of a world point, clamped to the grid.
  Vec2 gridCoordinates(const Vec3& worldPoint) const;
  bool valid() const;
};

}  // namespace cs
