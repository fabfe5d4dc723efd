#pragma once

#include "platform/core/component.h"

namespace cs {

/// Hides its object `seconds` of game time after it was shown: the HUD's short notices
/// (cash picked up, nitro gained, a new record) go away on their own.
class TimedHide : public Component {
 public:
  float seconds = 1.6f;
  void onEnable() override { m_shown = 0.0f; }
  void update() override;

 private:
  float m_shown = 0.0f;
};

}  // namespace cs
