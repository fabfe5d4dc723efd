#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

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

const std::shared_ptr<Mesh>& MeshRenderer::meshAt(float distance, float fieldOfView) const {
  if (!lodMesh || lodDistance <= 0.0f) return mesh;
  // How large the mesh looks is its distance over the lens's reach: tan(30°) for 60°.
  const float halfAngle = std::clamp(fieldOfView, 1.0f, 170.0f) * 0.5f * kDegToRad;
  const float apparent = distance * std::tan(halfAngle) / std::tan(30.0f * kDegToRad);
  return apparent > lodDistance ? lodMesh : mesh;
}

}  // namespace cs
