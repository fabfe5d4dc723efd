#pragma once

#include "platform/core/component.h"

namespace cs {

/// Switches shadow casting and receiving for every mesh renderer below its object: by itself
/// when it wakes, or at start with `useStart`, or only when called (`EditShadows`) with
/// `callManually`.
class MeshShadowEditor : public Component {
 public:
  bool editCastingShadows = false;
  bool editReceivingShadows = false;
  bool castShadows = true;
  bool receiveShadows = true;
  bool useStart = false;
  bool callManually = false;

  MeshShadowEditor();
  /// Edits the renderers now (inactive ones included).
  void EditShadows();

  void awake() override;
  void start() override;
};

}  // namespace cs
