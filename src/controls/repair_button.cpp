/*
 * Gives the repair one handler with two ways in: the named operation, and the click of a widget on
 * the same object.
 */
#include "controls/repair_button.h"

#include "platform/core/game_object.h"
#include "platform/ui/widget.h"
#include "state/the_manager.h"

namespace cs {

void RepairButton::awake() {
  registerOperation("OnClick", [this] { OnClick(); });
  if (Widget* widget = gameObject().getComponent<Widget>())
    widget->onClick = [this](const UiPointerEvent&) { OnClick(); };
}

void RepairButton::OnClick() {
  TheManager::RepairCarBody();
}

}  // namespace cs
