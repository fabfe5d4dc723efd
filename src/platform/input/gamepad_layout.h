#pragma once

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace cs {

/// Buttons of a standard game controller, named by their position on an Xbox-style layout
/// ("A" is the bottom face button whatever it is printed with).
enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
};
inline constexpr int kGamepadButtonCount = 15;

/// Axes of a standard game controller. Sticks read -1..1 with +X right and +Y up; triggers read
/// 0 (released) to 1 (fully pulled).
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kGamepadAxisCount = 6;

/// Names and the numbers behind them: "A", "B", "X", "Y", "Back", "Guide", "Start",
/// "LeftStick", "RightStick", "LeftShoulder", "RightShoulder", "DPadUp", "DPadDown", "DPadLeft",
/// "DPadRight"; axes "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger".
/// Look-ups ignore case.
class GamepadLayout {
 public:
  static std::optional<GamepadButton> button(std::string_view name);
  static std::string_view name(GamepadButton button);
  static std::optional<GamepadAxis> axis(std::string_view name);
  static std::string_view name(GamepadAxis axis);
  static bool isTrigger(GamepadAxis axis) {
    return axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
  }

  /// A raw signed 16-bit stick reading as -1..1 (both ends reach exactly +-1).
  static float normalizeStick(int raw);
  /// A raw trigger reading (0..32767) as 0..1.
  static float normalizeTrigger(int raw);
  /// Radial dead zone with rescaling: inside `deadZone` (0..1) the stick reads 0, beyond it the
  /// magnitude rises smoothly from 0 to 1 along the same direction, so small drift is ignored
  /// and full deflection still reaches 1. The result's length never exceeds 1.
  static Vec2 applyStickDeadZone(Vec2 stick, float deadZone);
  /// The same for a trigger: 0 up to `deadZone`, then 0..1.
  static float applyTriggerDeadZone(float trigger, float deadZone);
};

}  // namespace cs
