#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class Engine;
class GameObject;
class TestTrack;

/// The test track's small pause panel (until the driving scene's pause menu takes its place):
/// Escape, P or the pad's Start opens it and stops game time; "RESUME" (or the same key again)
/// closes it, "RESET" puts the car back on its start and closes it, "QUIT" ends the game.
class TestTrackPausePanel : public Component {
 public:
  /// The panel's root object ("PausePanel"), hidden while the game runs.
  Ref<GameObject> panel;
  Ref<TestTrack> track;

  /// Builds the panel on its own canvas above the driving controls, closed.
  static TestTrackPausePanel& build(Engine& engine, TestTrack& track);

  bool isOpen() const;
  /// Opens it when closed, closes it when open.
  void Toggle();
  void Resume();
  void ResetCar();
  void Quit();
};

}  // namespace cs
