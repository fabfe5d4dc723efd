/*
 * Binding calls resolve key, button and axis names to numbers once and store them per action.
 * `update` then polls an `Input` for each binding, keeps the strongest reading and works out the
 * edges. The queries only return what the last `update` stored, so their answers stay the same
 * until the next one.
 */
#include "platform/input/action_map.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/input/key_names.h"

namespace cs {

namespace {
/// |value| from which an action counts as held, for edges of analogue bindings.
constexpr float kActiveThreshold = 0.5f;
}  // namespace

// `kindIfNew` matters only when the action is created here; an existing action keeps its kind,
// whatever sort of binding is added to it.
ActionMap::Action& ActionMap::actionFor(std::string_view name, Kind kindIfNew) {
  auto it = m_actions.find(name);
  if (it == m_actions.end()) {
    it = m_actions.emplace(std::string(name), Action{}).first;
    it->second.kind = kindIfNew;
  }
  return it->second;
}

const ActionMap::Action* ActionMap::find(std::string_view name) const {
  auto it = m_actions.find(name);
  return it == m_actions.end() ? nullptr : &it->second;
}

void ActionMap::define(std::string_view action, Kind kind) {
  // The assignment is needed for an action that already exists, whose kind `actionFor` leaves
  // alone.
  actionFor(action, kind).kind = kind;
}

bool ActionMap::has(std::string_view action) const {
  return find(action) != nullptr;
}

std::vector<std::string> ActionMap::names() const {
  std::vector<std::string> out;
  for (const auto& [name, a] : m_actions) out.push_back(name);
  return out;
}

bool ActionMap::bindKey(std::string_view action, std::string_view keyName, float scale) {
  const int key = KeyNames::scancode(keyName);
  // Names are resolved before `actionFor` runs, so a failed bind does not leave an empty action
  // behind.
  if (key < 0) return false;
  actionFor(action, Kind::Button).bindings.push_back({Binding::Source::Key, -1, key, scale});
  return true;
}

bool ActionMap::bindKeyAxis(std::string_view action, std::string_view negativeKey,
                            std::string_view positiveKey) {
  const int negative = KeyNames::scancode(negativeKey);
  const int positive = KeyNames::scancode(positiveKey);
  // One unknown name rejects the pair; no half axis is stored.
  if (negative < 0 || positive < 0) return false;
  actionFor(action, Kind::Axis)
      .bindings.push_back({Binding::Source::KeyAxis, negative, positive, 1.0f});
  return true;
}

bool ActionMap::bindButton(std::string_view action, std::string_view buttonName, float scale) {
  const auto button = GamepadLayout::button(buttonName);
  if (!button) return false;
  actionFor(action, Kind::Button)
      .bindings.push_back({Binding::Source::Button, -1, static_cast<int>(*button), scale});
  return true;
}

bool ActionMap::bindButtonAxis(std::string_view action, std::string_view negativeButton,
                               std::string_view positiveButton) {
  const auto negative = GamepadLayout::button(negativeButton);
  const auto positive = GamepadLayout::button(positiveButton);
  if (!negative || !positive) return false;
  actionFor(action, Kind::Axis)
      .bindings.push_back({Binding::Source::ButtonAxis, static_cast<int>(*negative),
                           static_cast<int>(*positive), 1.0f});
  return true;
}

bool ActionMap::bindAxis(std::string_view action, std::string_view axisName, float scale) {
  const auto axis = GamepadLayout::axis(axisName);
  if (!axis) return false;
  // A new action becomes a button here, and `update` clamps buttons at 0, so the negative half of
  // a stick reads 0. Call `define` with the axis kind to get both directions.
  actionFor(action, Kind::Button)
      .bindings.push_back({Binding::Source::Axis, -1, static_cast<int>(*axis), scale});
  return true;
}

void ActionMap::clearBindings(std::string_view action) {
  auto it = m_actions.find(action);
  // The action and its kind remain. If it was active, the next `update` reads 0 and reports it as
  // released.
  if (it != m_actions.end()) it->second.bindings.clear();
}

// The edge flags are only ever or-ed, never cleared, so the caller can pass one pair through all
// bindings of an action and collect their edges.
float ActionMap::read(const Binding& b, const Input& input, bool& pressedEdge, bool& releasedEdge) {
  using S = Binding::Source;
  const auto key = [&](int code) {
    pressedEdge |= input.keyPressed(code);
    releasedEdge |= input.keyReleased(code);
    return input.keyHeld(code) ? 1.0f : 0.0f;
  };
  const auto button = [&](int index) {
    const auto btn = static_cast<GamepadButton>(index);
    pressedEdge |= input.gamepadButtonPressed(btn);
    releasedEdge |= input.gamepadButtonReleased(btn);
    return input.gamepadButtonHeld(btn) ? 1.0f : 0.0f;
  };
  switch (b.source) {
    case S::Key:
      return key(b.positive) * b.scale;
    case S::KeyAxis:
      // Both sides are always polled, so each contributes its edges even when the two cancel to 0.
      return key(b.positive) - key(b.negative);
    case S::Button:
      return button(b.positive) * b.scale;
    case S::ButtonAxis:
      return button(b.positive) - button(b.negative);
    case S::Axis:
      // An analogue axis sets no edge flag; its edges come from the threshold test in `update`.
      return input.gamepadAxis(static_cast<GamepadAxis>(b.positive)) * b.scale;
  }
  return 0.0f;
}

void ActionMap::update(const Input& input) {
  for (auto& [name, a] : m_actions) {
    float strongest = 0.0f;
    bool pressedEdge = false, releasedEdge = false;
    for (const Binding& b : a.bindings) {
      const float v = read(b, input, pressedEdge, releasedEdge);
      // Compares magnitudes, so -0.8 beats 0.5. On a tie the earlier binding stays: +1 followed by
      // -1 reads +1.
      if (std::abs(v) > std::abs(strongest)) strongest = v;
    }
    const float lo = a.kind == Kind::Axis ? -1.0f : 0.0f;
    // Also caps readings that a scale above 1 has pushed past full.
    a.value = std::clamp(strongest, lo, 1.0f);
    // Must be read before `active` is overwritten, as both edges compare the two.
    const bool wasActive = a.active;
    a.active = std::abs(a.value) >= kActiveThreshold;
    // Every physical press counts, even one that began and ended between two frames, and even
    // while another binding already holds the action (a second gear-up press is a second shift).
    a.pressed = (a.active && !wasActive) || pressedEdge;
    // Letting go of one of two held keys is no release while the other keeps the action active. A
    // tap that began and ended between two updates gives both `pressed` and `released` with the
    // action inactive.
    a.released = (!a.active && wasActive) || (releasedEdge && !a.active);
  }
}

float ActionMap::value(std::string_view action) const {
  const Action* a = find(action);
  return a ? a->value : 0.0f;
}

bool ActionMap::pressed(std::string_view action) const {
  const Action* a = find(action);
  return a && a->pressed;
}

bool ActionMap::released(std::string_view action) const {
  const Action* a = find(action);
  return a && a->released;
}

}  // namespace cs
