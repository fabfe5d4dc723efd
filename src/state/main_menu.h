#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The menu shell of a scene: keeps one menu instance for the whole run, made from `menuTemplate`
/// by the first `Menu` created.
class Menu : public Component {
 public:
  /// Builds the menu's objects (a scene's menu template); may be empty.
  std::function<GameObject&(Engine&)> menuTemplate;
  /// The menu instance, shared by every `Menu`; empty until the first one makes it.
  static inline Ref<GameObject> instMenuUI;

  void start() override;
};

/// The pause shell: finds its "MenuPause" child at creation; `SceneLoad` closes it and goes back
/// to the first scene of the game, `Resume` closes it, `Quit` quits. (The UI takes input without
/// an event-system object, so none is made.)
class MainMenu : public Component {
 public:
  Ref<GameObject> menuPause;

  void awake() override;
  void SceneLoad();
  void Resume();
  void Quit();
};

}  // namespace cs
