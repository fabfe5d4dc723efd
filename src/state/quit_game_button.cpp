/*
 * Offers its click as a named operation that ends the run.
 */
#include "state/quit_game_button.h"

#include "platform/core/engine.h"

namespace cs {

void QuitGameButton::awake() {
  registerOperation("OnClick", [this] { OnClick(); });
}

void QuitGameButton::OnClick() {
  engine().quit();
}

}  // namespace cs
