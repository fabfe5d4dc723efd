#pragma once

#include <optional>
#include <string>

#include "platform/input/gamepad_layout.h"

namespace cs {

/// How the desktop stands in for a phone's accelerometer.
struct TiltSettings {
  std::string leftKey = "Q";   ///< tilts the "phone" to the left while held
  std::string rightKey = "E";  ///< tilts it to the right
  /// The tilt a held key reaches, 0..1 (1: the phone on its side).
  float keyTilt = 1.0f;
  /// A stick that tilts with its deflection when no tilt key is held.
  GamepadAxis stickAxis = GamepadAxis::LeftX;
  bool useStick = true;
  /// Seconds for the reading to cover 63 % of a change: a hand turns a phone smoothly, and phone
  /// accelerometers are low-passed, so the reading never jumps.
  float smoothingSeconds = 0.15f;
};

/// The emulated accelerometer: a target tilt from keys or a stick, followed with a first-order
/// lag. A real reading can replace the target (`setOverride`) for scripts and tests.
class TiltEmulator {
 public:
  explicit TiltEmulator(TiltSettings settings = {}) : m_settings(std::move(settings)) {}

  TiltSettings& settings() { return m_settings; }
  const TiltSettings& settings() const { return m_settings; }

  /// Advances by `seconds` towards `target` (clamped to -1..1), or towards the override when one
  /// is set. Returns the new reading.
  float update(float seconds, float target);
  /// The tilt, -1 (left) .. 1 (right).
  float value() const { return m_value; }
  /// Sets the reading at once and holds it there until `clearOverride`.
  void setOverride(float tilt);
  void clearOverride() { m_override.reset(); }
  bool overridden() const { return m_override.has_value(); }

 private:
  TiltSettings m_settings;
  float m_value = 0.0f;
  std::optional<float> m_override;
};

}  // namespace cs
