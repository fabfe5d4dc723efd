#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace cs {

/// Axis-aligned box; `empty()` until a point was added.
struct Bounds {
  Vec3 min{1e30f};
  Vec3 max{-1e30f};

  bool empty() const { return min.x > max.x; }
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return empty() ? Vec3(0.0f) : max - min; }
  void add(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void add(const Bounds& b) {
    if (!b.empty()) {
      add(b.min);
      add(b.max);
    }
  }
  bool intersects(const Bounds& b) const {
    return !empty() && !b.empty() && min.x <= b.max.x && max.x >= b.min.x && min.y <= b.max.y &&
           max.y >= b.min.y && min.z <= b.max.z && max.z >= b.min.z;
  }
  /// The box around this box's eight corners after `m`.
  Bounds transformed(const Mat4& m) const;
};

/// A run of triangles drawn with one material (the material of the same index on the renderer).
struct SubMesh {
  uint32_t firstIndex = 0;  ///< into `Mesh::indices`
  uint32_t indexCount = 0;  ///< a multiple of 3
};

/// Triangle geometry on the CPU. Front faces wind counter-clockwise seen from outside (normals
/// by the right-hand rule). The renderer uploads a mesh on first use and again whenever
/// `version` changes, so change the arrays, then call `touch()`.
class Mesh {
 public:
  std::vector<Vec3> positions;  ///< metres, object space
  std::vector<Vec3> normals;    ///< unit length; same count as positions
  std::vector<Vec2> uvs;  ///< same count as positions, or empty; (0, 0) is an image's bottom left
  std::vector<Vec4> tangents;  ///< xyz tangent, w handedness; optional
  std::vector<uint32_t> indices;
  /// Empty: the whole index list is one submesh.
  std::vector<SubMesh> submeshes;

  std::size_t vertexCount() const { return positions.size(); }
  std::size_t triangleCount() const { return indices.size() / 3; }
  int submeshCount() const { return submeshes.empty() ? 1 : int(submeshes.size()); }
  /// Submesh `i` (0..submeshCount()-1); the whole list when there are no explicit submeshes.
  SubMesh submesh(int i) const;

  /// Bounding box of the positions, recomputed when the version changed.
  const Bounds& bounds() const;
  uint32_t version() const { return m_version; }
  /// Marks the arrays changed (uploads again, bounds recomputed).
  void touch() { ++m_version; }

  /// Smooth normals from the triangles (area weighted).
  void recalculateNormals();
  /// Tangents from the uvs (for normal-mapped or anisotropic shading); needs uvs.
  void recalculateTangents();
  /// Moves every vertex through `fn` (object space in, object space out) and turns the
  /// normals with the map's local stretch (its Jacobian, taken numerically), so a smooth mesh
  /// stays smooth when tapered or bent.
  void deform(const std::function<Vec3(const Vec3&)>& fn);
  /// Appends `other` with its vertices moved by `matrix` (normals by its inverse transpose).
  /// Each of `other`'s submeshes becomes a new submesh, or, with `intoLastSubmesh`, all of its
  /// triangles join this mesh's last submesh (batching props that share one material).
  void append(const Mesh& other, const Mat4& matrix, bool intoLastSubmesh = false);
  /// Array sizes agree and every index is in range.
  bool valid() const;

 private:
  mutable Bounds m_bounds;
  mutable uint32_t m_boundsVersion = ~0u;
  mutable std::size_t m_boundsCount = 0;
  uint32_t m_version = 0;
};

}  // namespace cs
