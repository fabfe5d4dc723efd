/*
 * Bakes many mesh renderers into at most two, one that casts shadows and one that does not. Each
 * source submesh is cut out, moved into the root's space and added to the group for its shadow
 * flag and material; each group then becomes one submesh of a combined mesh. The originals are
 * disabled only at the end, so a call that finds nothing to merge changes nothing.
 */
#include "platform/render/static_batch.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"

namespace cs {

namespace {

/// One submesh of `mesh` as a mesh of its own, with only the vertices it uses.
Mesh extractSubmesh(const Mesh& mesh, int index) {
  // Indices are renumbered in order of first use: 7, 9, 7 becomes 0, 1, 0, and vertices 7 and 9
  // are copied once each. Normals must match positions one for one, while uvs may be absent.
  Mesh part;
  const SubMesh sub = mesh.submesh(index);
  std::unordered_map<uint32_t, uint32_t> remap;
  for (uint32_t i = sub.firstIndex; i < sub.firstIndex + sub.indexCount; ++i) {
    const uint32_t old = mesh.indices[i];
    auto [it, added] = remap.try_emplace(old, uint32_t(part.positions.size()));
    if (added) {
      part.positions.push_back(mesh.positions[old]);
      part.normals.push_back(mesh.normals[old]);
      if (!mesh.uvs.empty()) part.uvs.push_back(mesh.uvs[old]);
    }
    part.indices.push_back(it->second);
  }
  return part;
}

}  // namespace

MeshRenderer* combineStaticMeshes(GameObject& root) {
  struct Group {
    std::shared_ptr<Material> material;
    Mesh mesh;
  };
  // Keyed by (casts shadows, material); std::map keeps the submesh order the same every run.
  std::map<std::pair<bool, Material*>, Group> groups;
  std::vector<MeshRenderer*> merged;
  bool receives = true;
  // The combined objects become children of the root, so vertices are baked relative to it and
  // still follow when the root moves.
  const Mat4 toRoot = root.transform().worldToLocal();
  for (MeshRenderer* r : root.getComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled() || !r->mesh || r->materials.empty() || !r->mesh->valid()) continue;
    const Mat4 toCombined = toRoot * r->transform().localToWorld();
    for (int s = 0; s < r->mesh->submeshCount(); ++s) {
      // With fewer materials than submeshes the last one serves the rest: given two materials,
      // submesh 3 uses materials[1].
      const std::shared_ptr<Material>& material =
          r->materials[std::min(std::size_t(s), r->materials.size() - 1)];
      if (!material) continue;
      Group& g = groups[{r->castShadows, material.get()}];
      g.material = material;
      g.mesh.append(extractSubmesh(*r->mesh, s), toCombined, true);
    }
    // One flag serves both combined renderers, so a single merged renderer that receives no
    // shadows turns receiving off for both.
    receives = receives && r->receiveShadows;
    merged.push_back(r);
  }
  if (groups.empty()) return nullptr;

  MeshRenderer* first = nullptr;
  // Casters go first, so the returned renderer is the casting one whenever there is one.
  for (const bool casts : {true, false}) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<std::shared_ptr<Material>> materials;
    for (auto& [key, g] : groups) {
      if (key.first != casts) continue;
      mesh->append(g.mesh, Mat4(1.0f));
      materials.push_back(g.material);
    }
    if (materials.empty()) continue;
    GameObject& combined =
        root.engine().createObject(casts ? "Combined" : "CombinedNoShadows", &root);
    combined.setLayer(root.layer());
    auto& renderer = combined.addComponent<MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.materials = std::move(materials);
    renderer.castShadows = casts;
    renderer.receiveShadows = receives;
    if (!first) first = &renderer;
  }
  for (MeshRenderer* r : merged) r->setEnabled(false);
  return first;
}

}  // namespace cs
