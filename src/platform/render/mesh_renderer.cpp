/*
 * Answers which mesh, material, matrix and world boxes a renderer uses, working out the spatial
 * ones on demand. A move only clears `m_poseValid`; the next query passes through `refreshPose`,
 * which fetches the matrix and invalidates both boxes, and `boxOf` then rebuilds just the box
 * asked for.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"

namespace cs {

Material* MeshRenderer::materialFor(int index) const {
  if (materials.empty()) return nullptr;
  // A negative index counts as 0, and with two materials index 5 gives the second.
  const auto i = std::min(std::size_t(std::max(index, 0)), materials.size() - 1);
  return materials[i].get();
}

void MeshRenderer::onEnable() {
  if (m_watching) return;
  transform().watch(*this);
  m_watching = true;
  // Moves made while not watching went unnoticed, so an older pose cannot be kept.
  m_poseValid = false;
}

void MeshRenderer::onDisable() {
  if (!m_watching) return;
  transform().unwatch(*this);
  m_watching = false;
}

void MeshRenderer::transformMoved(GameObject&) {
  m_poseValid = false;
}

void MeshRenderer::refreshPose() const {
  if (m_poseValid && m_watching) return;
  m_model = transform().localToWorld();
  m_poseValid = true;
  m_meshBox.valid = m_shadowBox.valid = false;
}

const Bounds& MeshRenderer::boxOf(const Mesh* shape, CachedBox& box) const {
  refreshPose();
  if (!shape) {
    box = CachedBox{};
    return box.world;
  }
  const Bounds& local = shape->bounds();
  // Comparing the boxes also notices when another mesh was assigned; one with an equal box can
  // reuse the world box.
  if (!box.valid || local.min != box.local.min || local.max != box.local.max) {
    box.local = local;
    box.world = local.transformed(m_model);
    box.valid = true;
  }
  return box.world;
}

const Mat4& MeshRenderer::modelMatrix() const {
  refreshPose();
  return m_model;
}

const Bounds& MeshRenderer::worldBounds() const {
  return boxOf(mesh.get(), m_meshBox);
}

const Bounds& MeshRenderer::shadowBounds() const {
  return boxOf(shadowMesh().get(), m_shadowBox);
}

const std::shared_ptr<Mesh>& MeshRenderer::meshAt(float distance, float fieldOfView) const {
  if (!lodMesh || lodDistance <= 0.0f) return mesh;
  // How large the mesh looks is its distance over the lens's reach: tan(30°) for 60°.
  const float halfAngle = std::clamp(fieldOfView, 1.0f, 170.0f) * 0.5f * kDegToRad;
  // Through a 30 degree lens the factor is about 0.46, so a mesh 100 metres away counts as 46.
  const float apparent = distance * std::tan(halfAngle) / std::tan(30.0f * kDegToRad);
  return apparent > lodDistance ? lodMesh : mesh;
}

}  // namespace cs
