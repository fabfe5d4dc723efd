/*
 * Switches the screen between three steering layouts. A button press goes through activate, which
 * stores the choice before showing it, while showSaved reads the same key and writes nothing. Both
 * end in show, which sets the parents, the button colours and the nitro pivot from one value, so
 * they follow the same choice.
 */
#include "controls/controller_type_selector.h"

#include "platform/core/game_object.h"
#include "platform/save/save_store.h"
#include "platform/ui/widget.h"
#include "state/the_manager.h"

namespace cs {

void ControllerTypeSelector::awake() {
  registerOperation("ActivateArrowsController", [this] { ActivateArrowsController(); });
  registerOperation("ActivateSteeringController", [this] { ActivateSteeringController(); });
  registerOperation("ActivateTiltController", [this] { ActivateTiltController(); });
}

void ControllerTypeSelector::showSaved(const SaveStore& store) {
  show(store.getInt("CurrentControllerType"), false);
}

void ControllerTypeSelector::ActivateArrowsController() {
  activate(kArrows);
}

void ControllerTypeSelector::ActivateSteeringController() {
  activate(kSteeringWheel);
}

void ControllerTypeSelector::ActivateTiltController() {
  activate(kTilt);
}

void ControllerTypeSelector::activate(int type) {
  TheManager::store().setInt("CurrentControllerType", type);
  show(type, true);
}

void ControllerTypeSelector::show(int type, bool fromMenu) {
  // Anything but 1 or 2 becomes arrows, so a stored 7 shows parent 0 and m_type stays within the
  // array indexes.
  m_type = type == kSteeringWheel || type == kTilt ? type : kArrows;
  // The order here and in the buttons must follow the Type values, since the loop compares the
  // index with m_type.
  const std::array<GameObject*, 3> parents{
      arrowsControllerParent.get(), steeringControllerParent.get(), tiltControllerParent.get()};
  const std::array<Widget*, 3> buttons{arrowsActivateButton.get(), steeringactivateButton.get(),
                                       tiltActivateButton.get()};
  for (int i = 0; i < 3; ++i) {
    if (GameObject* p = parents[static_cast<std::size_t>(i)]) p->setActive(i == m_type);
    if (Widget* b = buttons[static_cast<std::size_t>(i)])
      b->setColor(i == m_type ? controllerActivatedColor : controllerDefaultColor);
  }
  GameObject* pivot = nosPivot.get();
  if (!pivot) return;
  // Arrows need no move when shown from the save; chosen in the menu, they must undo an offset
  // left by the wheel or tilt.
  if (m_type == kSteeringWheel)
    pivot->transform().setLocalPosition(kNosPositionSteering);
  else if (m_type == kTilt)
    pivot->transform().setLocalPosition(kNosPositionTilt);
  else if (fromMenu)
    pivot->transform().setLocalPosition(Vec3(0.0f));
}

}  // namespace cs
