#pragma once

#include <functional>

#include "platform/core/component.h"

namespace cs {

/// Frees the player's race car when it cannot get going: once the player has held the throttle
/// (either way) for `stuckSeconds` at under `stuckSpeed` after the start (wedged against a
/// barrier, beached on a kerb), `onStuck` puts it back on the route. The reset key does the same
/// at once; this is for the player who does not know it.
class PlayerStuckWatch : public Component {
 public:
  float stuckSpeed = 1.0f;    ///< m/s
  float stuckSeconds = 6.0f;  ///< of trying without moving
  std::function<void()> onStuck;

  void fixedUpdate() override;

 private:
  float m_stuckFor = 0.0f;
};

}  // namespace cs
