#pragma once

#include "platform/core/engine.h"

namespace cs {

/// The one place where the static links into a scene are let go: the fields of `TheManager`
/// and `CurrentCar` that the design names and that point at a scene's objects (the car and its
/// parts, the cameras, the skid material, the off-road sound and dust, the nitro lights, the
/// scene's controller) are cleared here when a scene unloads, and by every test fixture that
/// stands for one. Run-long state (the save store, the car-record lookup, the lamp hooks, the
/// shared car materials, the progression values) is not touched.
class SceneLinks : public EngineSubsystem {
 public:
  /// Clears every scene link.
  static void clear();

  void beforeSceneUnload(Engine&) override { clear(); }
};

}  // namespace cs
