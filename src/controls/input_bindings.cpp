/*
 * Keeps the player's key and pad choices as names and turns them into the input layer's bindings.
 * Load starts from the defaults and overlays what the store holds; bind and resolveConflict edit
 * the result; save writes it back and apply hands it to the input. The two name arrays are indexed
 * like kActions, so one index serves an action throughout. Names are compared as plain text, which
 * is why keys are brought to one spelling before they are kept.
 */
#include "controls/input_bindings.h"

#include <algorithm>
#include <cmath>

#include "controls/accelerometer_input_setter.h"
#include "controls/driving_actions.h"
#include "platform/input/action_map.h"
#include "platform/input/gamepad_layout.h"
#include "platform/input/input.h"
#include "platform/input/key_names.h"
#include "platform/save/save_store.h"

namespace cs {
namespace {

// These strings are the save format: a prefix joined with an action name gives a key such as
// InputKeyGas, so changing either one loses the saved choices.
constexpr const char* kKeyPrefix = "InputKey";
constexpr const char* kPadPrefix = "InputPad";
constexpr const char* kKeyboardSensitivityKey = "InputKeyboardSteerSensitivity";
constexpr const char* kGamepadSensitivityKey = "InputGamepadSteerSensitivity";
constexpr const char* kTiltSensitivityKey = "InputTiltSensitivity";
constexpr const char* kGamepadDeadZoneKey = "InputGamepadDeadZone";
constexpr const char* kTiltDeadZoneKey = "InputTiltDeadZone";

bool knownKey(std::string_view name) {
  return KeyNames::scancode(name) >= 0;
}
/// One spelling per key ("LeftShift" and "Left Shift" are the same key), so two actions on
/// one key always compare equal.
std::string keyName(std::string_view name) {
  return name.empty() ? std::string() : KeyNames::name(KeyNames::scancode(name));
}
bool knownPad(std::string_view name) {
  return GamepadLayout::button(name).has_value() || GamepadLayout::axis(name).has_value();
}

/// A saved float, or `fallback` when the key was never written (0 is a real dead zone).
float savedFloat(const SaveStore& store, const char* key, float fallback, float lo, float hi) {
  if (!store.hasKey(key)) return fallback;
  const float v = store.getFloat(key);
  // A NaN would pass through clamp unchanged, so non-finite values are caught first. A finite
  // sensitivity of 5 becomes 2.
  return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

/// Binds a gamepad control, button or trigger, to a button action with `scale`.
void bindPad(ActionMap& map, std::string_view action, std::string_view control, float scale) {
  if (control.empty()) return;
  // Any name that is not a button is taken for an axis, so this relies on names that knownPad
  // accepts.
  if (GamepadLayout::button(control))
    map.bindButton(action, control, scale);
  else
    map.bindAxis(action, control, scale);
}

}  // namespace

InputBindings InputBindings::defaults() {
  InputBindings b;
  for (std::size_t i = 0; i < kCount; ++i) {
    // The table says LeftShift; normalising it here lets it match a loaded or rebound key in later
    // comparisons.
    b.keys[i] = keyName(kActions[i].defaultKey);
    b.pads[i] = std::string(kActions[i].defaultPad);
  }
  return b;
}

InputBindings InputBindings::load(const SaveStore& store) {
  // Starting from the defaults means an absent or rejected entry simply keeps the value already
  // there.
  InputBindings b = defaults();
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string name(kActions[i].name);
    // An empty saved name is a deliberately freed binding; an unknown one is a damaged save.
    if (store.hasKey(kKeyPrefix + name)) {
      const std::string key = store.getString(kKeyPrefix + name);
      if (key.empty() || knownKey(key)) b.keys[i] = keyName(key);
    }
    if (store.hasKey(kPadPrefix + name)) {
      const std::string pad = store.getString(kPadPrefix + name);
      if (pad.empty() || knownPad(pad)) b.pads[i] = pad;
    }
  }
  b.keyboardSensitivity =
      savedFloat(store, kKeyboardSensitivityKey, 1.0f, kMinSensitivity, kMaxSensitivity);
  b.gamepadSensitivity =
      savedFloat(store, kGamepadSensitivityKey, 1.0f, kMinSensitivity, kMaxSensitivity);
  b.tiltSensitivity =
      savedFloat(store, kTiltSensitivityKey, 1.0f, kMinSensitivity, kMaxSensitivity);
  b.gamepadDeadZone = savedFloat(store, kGamepadDeadZoneKey, 0.2f, 0.0f, kMaxDeadZone);
  b.tiltDeadZone = savedFloat(store, kTiltDeadZoneKey, 0.05f, 0.0f, kMaxDeadZone);
  return b;
}

void InputBindings::save(SaveStore& store) const {
  SaveTransaction transaction(store);
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string name(kActions[i].name);
    // Empty names are written as well, so a freed binding loads as unbound and not as its default.
    store.setString(kKeyPrefix + name, keys[i]);
    store.setString(kPadPrefix + name, pads[i]);
  }
  store.setFloat(kKeyboardSensitivityKey, keyboardSensitivity);
  store.setFloat(kGamepadSensitivityKey, gamepadSensitivity);
  store.setFloat(kTiltSensitivityKey, tiltSensitivity);
  store.setFloat(kGamepadDeadZoneKey, gamepadDeadZone);
  store.setFloat(kTiltDeadZoneKey, tiltDeadZone);
  transaction.commit();
}

int InputBindings::indexOf(std::string_view name) {
  for (std::size_t i = 0; i < kCount; ++i)
    if (kActions[i].name == name) return int(i);
  return -1;
}

std::vector<int> InputBindings::conflicts(Device device) const {
  const auto& list = device == Device::Gamepad ? pads : keys;
  std::vector<int> out;
  // The inner loop stops at its first match, so an action is listed once, in index order: with
  // gas, handbrake and nitro all on Space the result is 0, 4, 5.
  for (std::size_t i = 0; i < kCount; ++i) {
    if (list[i].empty()) continue;
    for (std::size_t j = 0; j < kCount; ++j)
      if (j != i && list[j] == list[i]) {
        out.push_back(int(i));
        break;
      }
  }
  return out;
}

bool InputBindings::bind(Device device, int index, std::string_view control) {
  // Tilt has settings but no controls to bind, and the else branch below would treat it as the
  // gamepad. A control already used elsewhere is accepted; conflicts then reports it.
  if (index < 0 || index >= int(kCount) || device == Device::Tilt) return false;
  if (device == Device::Keyboard) {
    if (!knownKey(control)) return false;
    keys[size_t(index)] = keyName(control);
  } else {
    if (!knownPad(control)) return false;
    pads[size_t(index)] = std::string(control);
  }
  return true;
}

void InputBindings::resolveConflict(Device device, int index, std::string_view swapTo) {
  if (index < 0 || index >= int(kCount) || device == Device::Tilt) return;
  auto& list = device == Device::Gamepad ? pads : keys;
  const std::string taken = list[size_t(index)];
  if (taken.empty()) return;
  // Reads the list as it stands at each call, so once one action has taken the swap control, the
  // next one finds it used and tries its own default.
  const auto isFree = [&](const std::string& control) {
    return !control.empty() && control != taken &&
           std::none_of(list.begin(), list.end(),
                        [&](const std::string& s) { return s == control; });
  };
  const std::string swap = device == Device::Gamepad ? std::string(swapTo) : keyName(swapTo);
  for (std::size_t j = 0; j < kCount; ++j) {
    if (int(j) == index || list[j] != taken) continue;
    const std::string fallback = device == Device::Gamepad ? std::string(kActions[j].defaultPad)
                                                           : keyName(kActions[j].defaultKey);
    // Say nitro moves from B to A, which the handbrake holds: B is now free, so the handbrake gets
    // it. Without swapTo its default is A, the contested control itself, so it ends up unbound.
    list[j] = isFree(swap) ? swap : isFree(fallback) ? fallback : std::string();
  }
}

void InputBindings::apply(Input& input) const {
  ActionMap& map = input.actions();
  // Only for names present in kActions: the -1 for an unknown name would turn into a huge index.
  const auto at = [](std::string_view name) { return size_t(indexOf(name)); };
  // An action's extra control, unless the player bound it to some action of their own.
  const auto extraKey = [this](std::size_t i) {
    // The search includes the action itself, so a player who makes W the main gas key does not get
    // it bound twice.
    const std::string k = keyName(kActions[i].extraKey);
    return std::find(keys.begin(), keys.end(), k) == keys.end() ? k : std::string();
  };
  const auto extraPad = [this](std::size_t i) {
    const std::string p(kActions[i].extraPad);
    return std::find(pads.begin(), pads.end(), p) == pads.end() ? p : std::string();
  };
  for (std::size_t i = 0; i < kCount; ++i) {
    const std::string_view name = kActions[i].name;
    // The two steering halves have no map entry of their own; they feed the single axis built
    // after the loop.
    if (name == "SteerLeft" || name == "SteerRight") continue;
    // Old bindings go first, so applying again after an edit replaces them instead of adding to
    // them.
    map.clearBindings(name);
    map.define(name, ActionMap::Kind::Button);
    if (!keys[i].empty()) map.bindKey(name, keys[i]);
    if (const std::string k = extraKey(i); !k.empty()) map.bindKey(name, k);
    bindPad(map, name, pads[i], 1.0f);
    bindPad(map, name, extraPad(i), 1.0f);
  }
  // Steering: the two keys and the two pad controls pull the axis each way, scaled by the
  // device's sensitivity; the left stick always steers too.
  const std::string_view steer = DrivingAction::kSteer;
  map.clearBindings(steer);
  map.define(steer, ActionMap::Kind::Axis);
  const std::string& left = keys[at("SteerLeft")];
  const std::string& right = keys[at("SteerRight")];
  // The sign of the scale carries the direction: at sensitivity 0.5 the left keys pull by -0.5 and
  // the right ones by 0.5.
  for (const std::string& k : {left, extraKey(at("SteerLeft"))})
    if (!k.empty()) map.bindKey(steer, k, -keyboardSensitivity);
  for (const std::string& k : {right, extraKey(at("SteerRight"))})
    if (!k.empty()) map.bindKey(steer, k, keyboardSensitivity);
  bindPad(map, steer, pads[at("SteerLeft")], -gamepadSensitivity);
  bindPad(map, steer, pads[at("SteerRight")], gamepadSensitivity);
  map.bindAxis(steer, "LeftX", gamepadSensitivity);
  input.setStickDeadZone(gamepadDeadZone);
  // Both are static, so the latest apply sets the tilt feel for every user of that class.
  AccelerometerInputSetter::playerScale = tiltSensitivity;
  AccelerometerInputSetter::deadZone = tiltDeadZone;
}

void applySavedInputBindings(const SaveStore& store, Input& input) {
  InputBindings::load(store).apply(input);
}

}  // namespace cs
