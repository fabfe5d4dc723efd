#include "platform/render/mesh_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace cs {

Material* MeshRenderer::materialFor(int index) const {
  if (materials.empty()) return nullptr;
  const auto i = std::min(std::size_t(std::max(index, 0)), materials.size() - 1);
  return materials[i].get();
}

Bounds MeshRenderer::worldBounds() const {
  if (!mesh) return {};
  return mesh->bounds().transformed(transform().localToWorld());
}

}  // namespace cs
