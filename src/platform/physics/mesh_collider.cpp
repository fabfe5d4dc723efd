/*
 * Turns a collider's vertex and index lists into a Bullet triangle mesh shape that carries its own
 * scaled copy of the data, so the lists may change once the shape is built.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/physics/physics_world_impl.h"

namespace cs {

namespace {

/// Bullet's mesh shape reads its triangles from arrays it does not own; this keeps them with it.
struct MeshData {
  std::vector<float> vertices;
  std::vector<int> indices;
  btTriangleIndexVertexArray array;
  MeshData(const std::vector<Vec3>& v, const std::vector<uint32_t>& idx, const Vec3& scale) {
    vertices.reserve(v.size() * 3);
    for (const Vec3& p : v) {
      const Vec3 s = p * scale;
      vertices.insert(vertices.end(), {s.x, s.y, s.z});
    }
    indices.assign(idx.begin(), idx.end());
    btIndexedMesh mesh;
    // Indices beyond the last full triangle are left out: 7 indices give 2 triangles.
    mesh.m_numTriangles = static_cast<int>(indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(v.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    mesh.m_vertexStride = 3 * sizeof(float);
    array.addIndexedMesh(mesh, PHY_INTEGER);
  }
};

// MeshData must stay the first base: bases are built in order and destroyed in reverse, so the
// arrays are filled before Bullet builds its tree from them and outlive the shape.
class OwnedMeshShape : private MeshData, public btBvhTriangleMeshShape {
 public:
  OwnedMeshShape(const std::vector<Vec3>& v, const std::vector<uint32_t>& idx, const Vec3& scale)
      : MeshData(v, idx, scale), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const Vec3& scale) const {
  if (indices.size() < 3 || vertices.empty()) return nullptr;
  // One index past the end would make Bullet read outside the vertex array, so it rejects the
  // whole mesh.
  for (uint32_t i : indices)
    if (i >= vertices.size()) return nullptr;
  return std::make_unique<OwnedMeshShape>(vertices, indices, scale);
}

}  // namespace cs
