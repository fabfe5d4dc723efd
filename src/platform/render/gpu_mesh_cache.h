#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/mesh.h"

namespace cs {

/// A mesh's vertex array on the GPU.
struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  uint32_t version = 0;
  std::size_t vertexCount = 0, indexCount = 0;
  std::weak_ptr<const Mesh> owner;  ///< tells a live entry from a reused address
  long lastUsedFrame = 0;
};

/// Uploads meshes on first use and again when their version changes; forgets meshes nobody
/// holds any more. Renderer internal; needs a current GL context.
class GpuMeshCache {
 public:
  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  /// The uploaded mesh, or null for an empty or invalid one.
  const GpuMesh* get(const std::shared_ptr<Mesh>& mesh, long frame);
  /// Frees entries whose mesh is gone.
  void collect();
  std::size_t size() const { return m_entries.size(); }

 private:
  static void upload(GpuMesh& gpu, const Mesh& mesh);
  static void release(GpuMesh& gpu);

  std::unordered_map<const Mesh*, GpuMesh> m_entries;
};

}  // namespace cs
