#pragma once

#include <string>
#include <string_view>

namespace cs {

/// Keyboard keys by physical position (SDL scancodes, so "W" is the same key on every layout) and
/// by name. Names are the usual key-cap names: "A".."Z", "0".."9", "Space", "Return", "Escape",
/// "Tab", "Backspace", "Left", "Right", "Up", "Down", "Left Shift", "Right Shift", "Left Ctrl",
/// "F1"... Look-ups ignore case and spaces ("LeftShift" works), and accept "Enter" for "Return",
/// "Esc" for "Escape", and "Shift", "Ctrl", "Alt" for their left-hand keys.
class KeyNames {
 public:
  /// Number of scancodes; every valid scancode is below this.
  static constexpr int kCount = 512;
  /// The scancode, or -1 for an unknown name.
  static int scancode(std::string_view name);
  /// The key's name, or "" for a scancode without one.
  static std::string name(int scancode);
};

}  // namespace cs
