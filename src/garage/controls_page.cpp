/*
 * Runs the page where keys and pad controls are rebound and sensitivities are set. One bindings
 * object holds the state: an edit changes it first, then a shared commit step saves it, applies it
 * to the input when that service exists, and redraws the page from it. A rebind is spread over
 * frames: starting one records the action and device, and the per-frame update lets the opening
 * press go by, then looks for Escape or a usable control. Rows, actions and remembered earlier
 * bindings share one index, so their order must match.
 */
#include "garage/controls_page.h"

#include <algorithm>
#include <cctype>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/gamepad_layout.h"
#include "platform/input/input.h"
#include "platform/input/key_names.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "state/the_manager.h"

namespace cs {
namespace {

/// How a control reads on its button: capitals, with the words of a pad control's name apart
/// ("RightTrigger" reads "RIGHT TRIGGER", "DPadLeft" "DPAD LEFT").
std::string shown(const std::string& name) {
  if (name.empty()) return "\xE2\x80\x94";  // an em dash: unbound
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // The space goes in only where a capital follows a small letter, so the D and P of "DPadLeft"
    // stay together and "Left" splits off. The casts to unsigned char matter because the character
    // tests are undefined for negative values.
    if (i > 0 && std::isupper(c) && std::islower(static_cast<unsigned char>(name[i - 1])))
      out += ' ';
    out += char(std::toupper(c));
  }
  return out;
}

// Setting without notifying keeps refresh from looping: a notifying set would run the slider's
// handler, which commits, which refreshes again.
void setSlider(const Ref<Slider>& s, float v) {
  if (Slider* slider = s.get()) slider->setValueWithoutNotify(v);
}

}  // namespace

void ControlsPage::start() {
  m_bindings = InputBindings::load(TheManager::store());
  for (const Ref<Slider>* s : {&keyboardSensitivity, &gamepadSensitivity, &gamepadDeadZone,
                               &tiltSensitivity, &tiltDeadZone})
    if (Slider* slider = s->get())
      slider->onValueChanged = [this](float) {
        readSliders();
        commit();
      };
  // This first fill sets the sliders silently, so opening the page does not trigger a save.
  refresh();
}

// Copies all five sliders whichever one moved; a slider that is not wired up leaves its setting as
// it was.
void ControlsPage::readSliders() {
  const auto value = [](const Ref<Slider>& s, float fallback) { return s ? s->value() : fallback; };
  m_bindings.keyboardSensitivity = value(keyboardSensitivity, m_bindings.keyboardSensitivity);
  m_bindings.gamepadSensitivity = value(gamepadSensitivity, m_bindings.gamepadSensitivity);
  m_bindings.gamepadDeadZone = value(gamepadDeadZone, m_bindings.gamepadDeadZone);
  m_bindings.tiltSensitivity = value(tiltSensitivity, m_bindings.tiltSensitivity);
  m_bindings.tiltDeadZone = value(tiltDeadZone, m_bindings.tiltDeadZone);
}

void ControlsPage::commit() {
  m_bindings.save(TheManager::store());
  if (Input* input = engine().service<Input>()) m_bindings.apply(*input);
  refresh();
}

void ControlsPage::refresh() {
  const std::vector<int> keyClash = m_bindings.conflicts(Device::Keyboard);
  const std::vector<int> padClash = m_bindings.conflicts(Device::Gamepad);
  const auto has = [](const std::vector<int>& v, int i) {
    return std::find(v.begin(), v.end(), i) != v.end();
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const bool waitingKey = m_waiting == int(i) && m_waitingDevice == Device::Keyboard;
    const bool waitingPad = m_waiting == int(i) && m_waitingDevice == Device::Gamepad;
    if (Label* l = row.keyLabel.get()) l->setText(waitingKey ? "..." : shown(m_bindings.keys[i]));
    if (Label* l = row.padLabel.get()) l->setText(waitingPad ? "..." : shown(m_bindings.pads[i]));
    const bool keyBad = has(keyClash, int(i)), padBad = has(padClash, int(i));
    if (GameObject* o = row.keyConflict.get()) o->setActive(keyBad);
    if (GameObject* o = row.padConflict.get()) o->setActive(padBad);
    if (Button* b = row.fixButton.get()) b->gameObject().setActive(keyBad || padBad);
  }
  setSlider(keyboardSensitivity, m_bindings.keyboardSensitivity);
  setSlider(gamepadSensitivity, m_bindings.gamepadSensitivity);
  setSlider(gamepadDeadZone, m_bindings.gamepadDeadZone);
  setSlider(tiltSensitivity, m_bindings.tiltSensitivity);
  setSlider(tiltDeadZone, m_bindings.tiltDeadZone);
  if (Label* hint = hintLabel.get()) {
    // A running wait takes precedence over a clash, so its prompt and the way to cancel stay
    // visible.
    if (m_waiting >= 0) {
      const std::string what = m_waitingDevice == Device::Keyboard ? "A KEY" : "A PAD BUTTON";
      hint->setText("PRESS " + what + " FOR " +
                    std::string(InputBindings::kActions[size_t(m_waiting)].label) +
                    "   \xC2\xB7   ESC CANCELS");
    } else if (!keyClash.empty() || !padClash.empty()) {
      hint->setText("A CONTROL IS BOUND TWICE: PRESS FIX TO FREE IT");
    } else {
      hint->setText("SELECT A BINDING, THEN PRESS THE NEW KEY OR BUTTON");
    }
  }
}

void ControlsPage::beginRebind(Device device, int index) {
  if (index < 0 || index >= int(InputBindings::kCount) || device == Device::Tilt) return;
  m_waiting = index;
  m_waitingDevice = device;
  m_armedFrames = 1;
  refresh();
}

void ControlsPage::cancelRebind() {
  m_waiting = -1;
  refresh();
}

void ControlsPage::fix(int index) {
  if (index < 0 || index >= int(InputBindings::kCount)) return;
  // Both devices are handed on, whichever one clashes, each with what the row held before its last
  // rebind on this page. That name is empty if the row has not been rebound since the page was
  // created.
  m_bindings.resolveConflict(Device::Keyboard, index, m_previousKeys[size_t(index)]);
  m_bindings.resolveConflict(Device::Gamepad, index, m_previousPads[size_t(index)]);
  commit();
}

void ControlsPage::restoreDefaults() {
  // Dropping a pending wait first keeps the next press from overwriting a restored default.
  m_waiting = -1;
  m_bindings = InputBindings::defaults();
  commit();
}

void ControlsPage::update() {
  if (m_waiting < 0) return;
  const Input* input = engine().service<Input>();
  if (!input) return;
  // The key or click that started the wait is not the new binding.
  if (m_armedFrames > 0) {
    --m_armedFrames;
    return;
  }
  // Tested before the scans, so Escape also cancels a pad wait and is never captured as a key
  // here.
  if (input->keyPressed("Escape")) {
    cancelRebind();
    return;
  }
  if (m_waitingDevice == Device::Keyboard) {
    for (int code = 0; code < KeyNames::kCount; ++code) {
      if (!input->keyPressed(code)) continue;
      const std::string name = KeyNames::name(code);
      // Copied before the bind, which may replace it; it becomes the remembered binding only once
      // the bind succeeds.
      const std::string before = m_bindings.keys[size_t(m_waiting)];
      // A key without a name, or one the bindings refuse, is passed over; if no other key
      // qualifies, the wait stays open.
      if (name.empty() || !m_bindings.bind(Device::Keyboard, m_waiting, name)) continue;
      m_previousKeys[size_t(m_waiting)] = before;
      // The wait must end before the commit, because the refresh inside it would otherwise still
      // draw "..." on this row.
      m_waiting = -1;
      commit();
      return;
    }
    return;
  }
  for (int b = 0; b < kGamepadButtonCount; ++b) {
    const auto button = static_cast<GamepadButton>(b);
    if (!input->gamepadButtonPressed(button)) continue;
    m_previousPads[size_t(m_waiting)] = m_bindings.pads[size_t(m_waiting)];
    m_bindings.bind(Device::Gamepad, m_waiting, GamepadLayout::name(button));
    m_waiting = -1;
    commit();
    return;
  }
  // Triggers are analogue, so half travel counts as a press. They come after the buttons, so a
  // button pressed in the same frame wins.
  for (GamepadAxis trigger : {GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger}) {
    if (input->gamepadAxis(trigger) < 0.5f) continue;
    m_previousPads[size_t(m_waiting)] = m_bindings.pads[size_t(m_waiting)];
    m_bindings.bind(Device::Gamepad, m_waiting, GamepadLayout::name(trigger));
    m_waiting = -1;
    commit();
    return;
  }
}

}  // namespace cs
