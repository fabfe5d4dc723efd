/*
 * One component shares a single menu instance through a static reference; the other offers its
 * actions as named operations.
 */
#include "state/main_menu.h"

#include "platform/core/engine.h"
#include "state/scene_names.h"

namespace cs {

void Menu::start() {
  if (!instMenuUI && menuTemplate) instMenuUI = &menuTemplate(engine());
}

void MainMenu::awake() {
  menuPause = gameObject().findDeep("MenuPause");
  registerOperation("SceneLoad", [this] { SceneLoad(); });
  registerOperation("Resume", [this] { Resume(); });
  registerOperation("Quit", [this] { Quit(); });
}

void MainMenu::SceneLoad() {
  Resume();
  // The clock goes back to normal speed before the load, so a paused time scale does not carry
  // over.
  engine().time().setTimeScale(1.0f);
  engine().scenes().load(SceneName::kStart);
}

void MainMenu::Resume() {
  if (menuPause) menuPause->setActive(false);
}

void MainMenu::Quit() {
  engine().quit();
}

}  // namespace cs
