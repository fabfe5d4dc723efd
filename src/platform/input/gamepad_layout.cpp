/*
 * Translates control names to enum values and back, and turns device readings into the ranges the
 * rest of the input code works with. It keeps no state: the look-ups scan two constant tables
 * whose positions are the enum values, and the numeric helpers are pure functions meant to be
 * chained, first normalizing, then applying the dead zone.
 */
#include "platform/input/gamepad_layout.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace cs {

namespace {

// The order must match `GamepadButton`, because the index is cast to the enum and back. A name too
// few still compiles and leaves an empty entry at the end.
constexpr std::array<std::string_view, kGamepadButtonCount> kButtonNames = {"A",
                                                                            "B",
                                                                            "X",
                                                                            "Y",
                                                                            "Back",
                                                                            "Guide",
                                                                            "Start",
                                                                            "LeftStick",
                                                                            "RightStick",
                                                                            "LeftShoulder",
                                                                            "RightShoulder",
                                                                            "DPadUp",
                                                                            "DPadDown",
                                                                            "DPadLeft",
                                                                            "DPadRight"};
constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

bool sameName(std::string_view a, std::string_view b) {
  // The size test comes first because `std::equal` reads as many characters from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters: `std::tolower` is undefined for negative values, which a plain
           // `char` can hold.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::optional<GamepadButton> GamepadLayout::button(std::string_view name) {
  for (std::size_t i = 0; i < kButtonNames.size(); ++i)
    if (sameName(kButtonNames[i], name)) return static_cast<GamepadButton>(i);
  return std::nullopt;
}

std::string_view GamepadLayout::name(GamepadButton button) {
  // The index is not checked, so `button` must be one of the enumerators.
  return kButtonNames[static_cast<std::size_t>(button)];
}

std::optional<GamepadAxis> GamepadLayout::axis(std::string_view name) {
  for (std::size_t i = 0; i < kAxisNames.size(); ++i)
    if (sameName(kAxisNames[i], name)) return static_cast<GamepadAxis>(i);
  return std::nullopt;
}

std::string_view GamepadLayout::name(GamepadAxis axis) {
  return kAxisNames[static_cast<std::size_t>(axis)];
}

float GamepadLayout::normalizeStick(int raw) {
  // The range is asymmetric (-32768..32767); dividing each side by its own end makes both
  // extremes exactly +-1.
  const int v = std::clamp(raw, -32768, 32767);
  return v >= 0 ? static_cast<float>(v) / 32767.0f : static_cast<float>(v) / 32768.0f;
}

float GamepadLayout::normalizeTrigger(int raw) {
  return std::clamp(static_cast<float>(raw) / 32767.0f, 0.0f, 1.0f);
}

Vec2 GamepadLayout::applyStickDeadZone(Vec2 stick, float deadZone) {
  // The cap at 0.99 keeps the divisor `1 - dz` above zero.
  const float dz = std::clamp(deadZone, 0.0f, 0.99f);
  const float length = glm::length(stick);
  // Written as a negation so that NaN also reads as centred. It catches length 0 too, which the
  // division by `length` below relies on.
  if (!(length > dz)) return Vec2(0.0f);
  // With a dead zone of 0.2, a length of 0.6 becomes 0.4 / 0.8 = 0.5. A corner reading of (1, 1)
  // has length 1.41 and is held to 1, giving about (0.71, 0.71).
  const float scaled = std::min((length - dz) / (1.0f - dz), 1.0f);
  return stick * (scaled / length);
}

float GamepadLayout::applyTriggerDeadZone(float trigger, float deadZone) {
  const float dz = std::clamp(deadZone, 0.0f, 0.99f);
  const float t = std::clamp(trigger, 0.0f, 1.0f);
  // Subtracting `dz` makes the value start from 0 at the edge instead of jumping to `dz`.
  return t <= dz ? 0.0f : (t - dz) / (1.0f - dz);
}

}  // namespace cs
