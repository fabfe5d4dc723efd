#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace cs {

/// Draws a mesh at its object's transform, submesh i with material i (submeshes beyond the last
/// material reuse the last one). Culled by camera layer masks through its object's layer.
class MeshRenderer : public Component {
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
  /// World-space box around the mesh; empty without a mesh.
  Bounds worldBounds() const;
  /// The mesh to draw seen from `distance` metres through a lens of `fieldOfView` degrees.
  const std::shared_ptr<Mesh>& meshAt(float distance, float fieldOfView) const;
  /// The mesh whose shape casts the shadow: the stand-in when there is one.
  const std::shared_ptr<Mesh>& shadowMesh() const { return lodMesh ? lodMesh : mesh; }
};

}  // namespace cs
