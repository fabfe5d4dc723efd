/*
 * Keeps one GPU copy per mesh, keyed by the mesh's address. get() compares the entry with the mesh
 * and uploads again when the owner, version or array sizes differ, while collect() and the
 * destructor free the GL objects. A pointer from get() stays good until collect() erases its entry
 * or the cache goes.
 */
#include "platform/render/gpu_mesh_cache.h"

#include <epoxy/gl.h>

#include <vector>

namespace cs {

namespace {

/// Interleaved vertex as the lit shaders read it: 32 bytes.
struct PackedVertex {
  // The attribute offsets 0, 12 and 24 in upload() follow from this field order.
  float position[3];
  float normal[3];
  float uv[2];
};

}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [mesh, gpu] : m_entries) release(gpu);
}

const GpuMesh* GpuMeshCache::get(const std::shared_ptr<Mesh>& mesh, long frame) {
  if (!mesh || mesh->indices.empty() || mesh->positions.empty()) return nullptr;
  GpuMesh& gpu = m_entries[mesh.get()];
  // A new mesh can be allocated where a destroyed one lay; the old weak pointer then locks to null
  // and exposes the mismatch.
  const bool stale = gpu.owner.lock() != mesh;
  if (stale || gpu.vao == 0 || gpu.version != mesh->version() ||
      gpu.vertexCount != mesh->positions.size() || gpu.indexCount != mesh->indices.size()) {
    // upload() reads one normal per position without a check, so this test must come first. It
    // walks all indices, hence only on a change.
    if (!mesh->valid()) return nullptr;
    gpu.owner = mesh;
    upload(gpu, *mesh);
  }
  gpu.lastUsedFrame = frame;
  return &gpu;
}

void GpuMeshCache::collect() {
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    if (it->second.owner.expired()) {
      release(it->second);
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

void GpuMeshCache::upload(GpuMesh& gpu, const Mesh& mesh) {
  std::vector<PackedVertex> vertices(mesh.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& p = mesh.positions[i];
    const Vec3& n = mesh.normals[i];
    const Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2(0.0f);
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
  }
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
  }
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(PackedVertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be made while the array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  const auto stride = GLsizei(sizeof(PackedVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
  glBindVertexArray(0);
  gpu.version = mesh.version();
  gpu.vertexCount = mesh.positions.size();
  gpu.indexCount = mesh.indices.size();
}

void GpuMeshCache::release(GpuMesh& gpu) {
  if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
  if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
  if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
  // Clearing the ids makes a second release harmless.
  gpu = GpuMesh{};
}

}  // namespace cs
