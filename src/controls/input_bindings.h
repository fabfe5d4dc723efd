#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

class Input;
class SaveStore;

/// The player's own driving bindings: one keyboard key and one gamepad control per action, and
/// the steering feel of each device. Saved under keys of their own ("InputKey" + action,
/// "InputPad" + action and the "Input...Sensitivity"/"Input...DeadZone" floats), read by every
/// driving scene through `apply`. A binding never saved reads as its default, so an old save
/// drives exactly as before.
struct InputBindings {
  /// One rebindable action. Steering is two actions here (left and right), joined into the
  /// "Steer" axis of the action map.
  struct Action {
    std::string_view name;        ///< "Gas", "SteerLeft", ...; suffix of the saved keys
    std::string_view label;       ///< what the Controls page shows: "GAS", "STEER LEFT"
    std::string_view defaultKey;  ///< a key name of `KeyNames`
    std::string_view defaultPad;  ///< a button or trigger name of `GamepadLayout`
    /// A second key and pad control that always drive the action too (WASD beside the
    /// arrows), unless the player gave that control to another action.
    std::string_view extraKey;
    std::string_view extraPad;
  };
  static constexpr std::array<Action, 11> kActions = {{
      {"Gas", "GAS", "Up", "RightTrigger", "W", ""},
      {"Brake", "BRAKE / REVERSE", "Down", "LeftTrigger", "S", ""},
      {"SteerLeft", "STEER LEFT", "Left", "DPadLeft", "A", ""},
      {"SteerRight", "STEER RIGHT", "Right", "DPadRight", "D", ""},
      {"Handbrake", "HANDBRAKE", "Space", "A", "", ""},
      {"Nitro", "NITRO", "LeftShift", "B", "RightShift", "X"},
      {"GearUp", "GEAR UP", "X", "RightShoulder", "", ""},
      {"GearDown", "GEAR DOWN", "Z", "LeftShoulder", "", ""},
      {"Camera", "CAMERA", "C", "Y", "", ""},
      {"Reset", "RESET CAR", "R", "Back", "", ""},
      {"Pause", "PAUSE", "Escape", "Start", "P", ""},
  }};
  static constexpr std::size_t kCount = kActions.size();

  /// Which device a binding or a steering setting belongs to.
  enum class Device { Keyboard, Gamepad, Tilt };

  std::array<std::string, kCount> keys;  ///< key name per action ("" unbound)
  std::array<std::string, kCount> pads;  ///< gamepad control name per action ("" unbound)
  /// Steering sensitivity per device, 0.5..2 (1: as shipped).
  float keyboardSensitivity = 1.0f;
  float gamepadSensitivity = 1.0f;
  float tiltSensitivity = 1.0f;
  /// Dead zones, 0..0.6 of full deflection.
  float gamepadDeadZone = 0.2f;
  float tiltDeadZone = 0.05f;

  static constexpr float kMinSensitivity = 0.5f;
  static constexpr float kMaxSensitivity = 2.0f;
  static constexpr float kMaxDeadZone = 0.6f;

  /// The shipped bindings.
  static InputBindings defaults();
  /// The saved bindings; unknown names in the save fall back to the default of that action.
  static InputBindings load(const SaveStore& store);
  /// Writes every binding and setting in one transaction.
  void save(SaveStore& store) const;

  /// Index of an action by name, or -1.
  static int indexOf(std::string_view name);
  /// Actions (indexes) whose binding on `device` is also bound to another action: the marks
  /// the Controls page shows. Unbound actions never conflict.
  std::vector<int> conflicts(Device device) const;
  /// Binds `control` to action `index` on `device`. False (nothing changes) for a name the
  /// device does not know.
  bool bind(Device device, int index, std::string_view control);
  /// The one-press fix of a conflict: every other action holding the same control as `index`
  /// takes `swapTo` (the control `index` had before, so a rebind becomes a swap) when it is free,
  /// else its own default when that is free, else is left unbound.
  void resolveConflict(Device device, int index, std::string_view swapTo = {});

  /// Puts these bindings into the input's action map (every driving action) and its dead zone
  /// and tilt feel; the actions the page does not list keep their default bindings.
  void apply(Input& input) const;
};

/// `InputBindings::load(store).apply(input)`: what a driving scene does at its start.
void applySavedInputBindings(const SaveStore& store, Input& input);

}  // namespace cs
