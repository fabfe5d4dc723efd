/*
 * Writes the shadow flags to the renderers from `awake` or `start`, as `useStart` picks, or on
 * demand through the registered operation.
 */
#include "cars/mesh_shadow_editor.h"

#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"

namespace cs {

MeshShadowEditor::MeshShadowEditor() {
  registerOperation("EditShadows", [this] { EditShadows(); });
}

void MeshShadowEditor::EditShadows() {
  for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true)) {
    // Each edit flag gates its own setting; with both false, the default, the walk changes
    // nothing.
    if (editCastingShadows) r->castShadows = castShadows;
    if (editReceivingShadows) r->receiveShadows = receiveShadows;
  }
}

void MeshShadowEditor::awake() {
  if (!callManually && !useStart) EditShadows();
}

void MeshShadowEditor::start() {
  if (!callManually && useStart) EditShadows();
}

}  // namespace cs
