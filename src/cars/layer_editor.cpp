/*
 * Applies `layerNo` to the whole subtree from either `awake` or `start`, as `useStart` picks;
 * `callManually` silences both, leaving direct calls and the registered operation.
 */
#include "cars/layer_editor.h"

#include "platform/core/game_object.h"

namespace cs {

LayerEditor::LayerEditor() {
  registerOperation("SetLayers", [this] { SetLayers(); });
}

void LayerEditor::SetLayers() {
  gameObject().setLayerRecursively(layerNo);
}

void LayerEditor::awake() {
  if (!callManually && !useStart) SetLayers();
}

void LayerEditor::start() {
  if (!callManually && useStart) SetLayers();
}

}  // namespace cs
