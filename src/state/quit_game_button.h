#pragma once

#include "platform/core/component.h"

namespace cs {

/// A button that quits the game.
class QuitGameButton : public Component {
 public:
  void OnClick();
  void awake() override;
};

}  // namespace cs
