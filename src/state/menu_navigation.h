#pragma once

#include <functional>

#include "platform/core/component.h"

namespace cs {

/// Keyboard and gamepad for a menu scene: the arrows and the D-pad move the focus between the
/// shown buttons, Enter and the gamepad's A press the focused one, and Escape or B call `onBack`
/// (closing the top panel). The mouse and touch screen work through the UI itself.
class MenuNavigation : public Component {
 public:
  /// Called on Escape or B; may be empty.
  std::function<void()> onBack;

  void update() override;
};

}  // namespace cs
