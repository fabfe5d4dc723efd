#pragma once

namespace cs {

class GameObject;
class MeshRenderer;

/// Merges the mesh renderers below a root (trees, barriers, buildings that never move) into
/// a renderer on a new child "Combined" with one submesh per distinct material, and disables
/// the originals: hundreds of props then cost a handful of draws. Props that cast no shadow go
/// to a second child, "CombinedNoShadows"; inactive and disabled renderers are left alone.
/// Returns the first combined renderer, or null when there was nothing to merge.
MeshRenderer* combineStaticMeshes(GameObject& root);

}  // namespace cs
