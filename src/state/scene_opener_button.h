#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/save/save_store.h"

namespace cs {

/// A button that goes to another scene through the loading scene. On its way out it ends a
/// trial car, so a car tried for one drive never stays in the garage.
class SceneOpenerButton : public Component {
 public:
  /// The scene this button goes to.
  std::string sceneName;

  /// Names the scene, sets the time scale back to 1 (a paused game may have stopped it), ends a
  /// trial car and loads "SceneLoader".
  void OnClick();
  /// When the current car is a trial car (its id + "Test" is 1): takes it away (ownership 0,
  /// trial 0) and makes "010" current, in one transaction. Any other car is left alone.
  static void ResetGiftCar(SaveStore& store);

  void awake() override;
};

}  // namespace cs
