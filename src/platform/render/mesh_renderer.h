#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace cs {

/// Draws a mesh at its object's transform, submesh i with material i (submeshes beyond the last
/// material reuse the last one). Culled by camera layer masks through its object's layer.
///
/// While active and enabled it watches its transform, so that its world matrix and culling
/// boxes are worked out once per move instead of once per view per frame: a field of still
/// props costs a frame one box test each.
class MeshRenderer : public Component, private TransformWatcher {
 public:
  MeshRenderer() { skipFramePhases(); }
  MeshRenderer(std::shared_ptr<Mesh> shape, std::shared_ptr<Material> surface)
      : mesh(std::move(shape)), materials{std::move(surface)} {
    skipFramePhases();
  }

  std::shared_ptr<Mesh> mesh;
  /// Shared materials: painting one repaints every renderer that holds it.
  std::vector<std::shared_ptr<Material>> materials;
  /// A lighter stand-in for `mesh` (the same submeshes for the same materials), drawn instead
  /// of it where the mesh stands farther than `lodDistance` metres from a camera of 60° field
  /// of view (a narrower lens brings that distance out in proportion). It also casts this
  /// renderer's sun shadow at every distance. An empty mesh draws nothing there; null keeps
  /// `mesh` at every distance.
  std::shared_ptr<Mesh> lodMesh;
  float lodDistance = 0.0f;
  bool castShadows = true;
  bool receiveShadows = true;  ///< sun shadows and projector decals land on it

  /// The first material, or null.
  Material* material() const { return materials.empty() ? nullptr : materials.front().get(); }
  /// The material drawn for submesh `index`, or null.
  Material* materialFor(int index) const;
  /// World-space box around the mesh; empty without a mesh. Kept until the object or an
  /// ancestor moves or the mesh's box changes.
  const Bounds& worldBounds() const;
  /// World-space box around `shadowMesh()`, kept the same way; empty without one.
  const Bounds& shadowBounds() const;
  /// The object's local-to-world matrix, kept until the object or an ancestor moves.
  const Mat4& modelMatrix() const;
  /// The mesh to draw seen from `distance` metres through a lens of `fieldOfView` degrees.
  const std::shared_ptr<Mesh>& meshAt(float distance, float fieldOfView) const;
  /// The mesh whose shape casts the shadow: the stand-in when there is one.
  const std::shared_ptr<Mesh>& shadowMesh() const { return lodMesh ? lodMesh : mesh; }

  void onEnable() override;
  void onDisable() override;

 private:
  /// A world box and the mesh box it was made from: a changed mesh shows as a different box.
  struct CachedBox {
    Bounds local, world;
    bool valid = false;
  };

  void transformMoved(GameObject& object) override;
  /// Brings the matrix up to date, and drops the boxes, when the pose may have changed.
  void refreshPose() const;
  const Bounds& boxOf(const Mesh* shape, CachedBox& box) const;

  /// Told of every move while true; otherwise nothing is kept and every call works it out.
  bool m_watching = false;
  mutable bool m_poseValid = false;
  // The boxes before the matrix: a frame's culling reads the flags and one box of each renderer.
  mutable CachedBox m_meshBox, m_shadowBox;
  mutable Mat4 m_model{1.0f};
};

}  // namespace cs
