#include "platform/input/tilt_emulator.h"

#include <algorithm>
#include <cmath>

namespace cs {

float TiltEmulator::update(float seconds, float target) {
  const float goal =
      std::clamp(m_override.value_or(std::isfinite(target) ? target : 0.0f), -1.0f, 1.0f);
  const float dt = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
  if (m_settings.smoothingSeconds <= 0.0f) {
    m_value = goal;
  } else {
    // Exact step of the first-order lag, so the result does not depend on the frame rate.
    const float follow = 1.0f - std::exp(-dt / m_settings.smoothingSeconds);
    m_value += (goal - m_value) * follow;
  }
  return m_value;
}

void TiltEmulator::setOverride(float tilt) {
  if (!std::isfinite(tilt)) return;
  m_override = std::clamp(tilt, -1.0f, 1.0f);
  m_value = *m_override;
}

}  // namespace cs
