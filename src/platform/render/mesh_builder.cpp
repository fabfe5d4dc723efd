/*
 * Appends vertices and indices straight into the mesh it was given, so a vertex has to be added
 * before a triangle can name it. Quads and grids both end in `triangle`, which alone settles the
 * winding. Submesh runs are measured from the length of the index list.
 */
#include "platform/render/mesh_builder.h"

namespace cs {

uint32_t MeshBuilder::vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
  m_mesh.positions.push_back(position);
  m_mesh.normals.push_back(normal);
  m_mesh.uvs.push_back(uv);
  return uint32_t(m_mesh.positions.size() - 1);
}

void MeshBuilder::triangle(uint32_t a, uint32_t b, uint32_t c) {
  const auto& p = m_mesh.positions;
  const auto& n = m_mesh.normals;
  const Vec3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
  // A negative dot means the face looks against its summed normals, and swapping two corners turns
  // it round. A triangle without area gives 0 and keeps its order.
  if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
  m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
}

void MeshBuilder::quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  triangle(a, b, c);
  triangle(a, c, d);
}

void MeshBuilder::grid(uint32_t first, int columns, int rows) {
  const auto stride = uint32_t(columns + 1);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      // With 2 columns the stride is 3, so from `first` 0 the cell at row 1, column 0 has corners
      // 3, 4, 7, 6.
      const uint32_t a = first + uint32_t(r) * stride + uint32_t(c);
      quad(a, a + 1, a + 1 + stride, a + stride);
    }
  }
}

void MeshBuilder::beginSubmesh() {
  endSubmesh();
  m_mesh.submeshes.push_back({uint32_t(m_mesh.indices.size()), 0});
  m_submeshOpen = true;
}

void MeshBuilder::endSubmesh() {
  if (!m_submeshOpen) return;
  SubMesh& s = m_mesh.submeshes.back();
  s.indexCount = uint32_t(m_mesh.indices.size()) - s.firstIndex;
  m_submeshOpen = false;
}

}  // namespace cs
