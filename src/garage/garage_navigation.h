#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class ControlsPage;
class MainGarageManager;

/// The garage without a mouse: arrow keys, the d-pad or the left stick move the focus mark
/// between the buttons on screen, Enter or the pad's A presses the focused one, Escape or the
/// pad's B goes one step back (closing the top-most panel first), and the shoulder buttons
/// browse the cars in the showroom.
class GarageNavigation : public Component {
 public:
  /// The left stick past this flicks the focus once until it comes back.
  static constexpr float kStickFlick = 0.6f;

  Ref<MainGarageManager> garage;
  Ref<ControlsPage> controlsPage;

  void update() override;

 private:
  bool m_stickHeld = false;
};

/// One step back from wherever the garage is: the top-most panel closes, else the menu's own
/// back action runs; in the first menu it asks whether to quit.
void garageGoBack(MainGarageManager& garage);

}  // namespace cs
