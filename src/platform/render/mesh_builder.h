#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace cs {

/// Small helper for the procedural meshes: adds vertices and triangles, turning each triangle
/// so that it faces the way its vertex normals point (the generators then never have to reason
/// about winding).
class MeshBuilder {
 public:
  explicit MeshBuilder(Mesh& mesh) : m_mesh(mesh) {}

  uint32_t vertex(const Vec3& position, const Vec3& normal, const Vec2& uv = Vec2(0.0f));
  /// Adds triangle a, b, c, wound counter-clockwise around the mean of its vertex normals.
  void triangle(uint32_t a, uint32_t b, uint32_t c);
  /// Two triangles a-b-c and a-c-d.
  void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
  /// Quads between rows of a (columns+1) × (rows+1) grid of vertices starting at `first`.
  void grid(uint32_t first, int columns, int rows);
  /// Starts a new submesh at the current end of the index list.
  void beginSubmesh();
  /// Closes the open submesh (if any) at the end of the index list.
  void endSubmesh();

 private:
  Mesh& m_mesh;
  bool m_submeshOpen = false;
};

}  // namespace cs
