/*
 * Polls the input on each update and turns it into focus moves, a submit or the `onBack` callback.
 * It does nothing unless both the input and the UI service exist.
 */
#include "state/menu_navigation.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace cs {

void MenuNavigation::update() {
  Input* input = engine().service<Input>();
  UiSystem* ui = engine().service<UiSystem>();
  if (!input || !ui) return;
  struct Step {
    const char* key;
    GamepadButton pad;
    UiDirection direction;
  };
  static constexpr Step kSteps[] = {{"Left", GamepadButton::DPadLeft, UiDirection::Left},
                                    {"Right", GamepadButton::DPadRight, UiDirection::Right},
                                    {"Up", GamepadButton::DPadUp, UiDirection::Up},
                                    {"Down", GamepadButton::DPadDown, UiDirection::Down}};
  // Key and pad for one direction together make a single move. Moves are sent before the submit
  // below, so a direction and Return in the same update are handled in that order.
  for (const Step& s : kSteps)
    if (input->keyPressed(s.key) || input->gamepadButtonPressed(s.pad)) ui->moveFocus(s.direction);
  if (input->keyPressed("Return") || input->gamepadButtonPressed(GamepadButton::A)) ui->submit();
  if ((input->keyPressed("Escape") || input->gamepadButtonPressed(GamepadButton::B)) && onBack)
    onBack();
}

}  // namespace cs
