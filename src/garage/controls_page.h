#pragma once

#include <array>
#include <string>

#include "controls/input_bindings.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class Button;
class Label;
class Slider;

/// The Controls page of the settings: every driving action with its keyboard key and gamepad
/// control. Pressing a binding waits for the next key or pad control and takes it; a control
/// bound to two actions shows a red mark on both and a FIX button that frees the other one;
/// sliders set each device's steering sensitivity and dead zone; RESTORE DEFAULTS puts the
/// shipped bindings back. Every change is saved at once and applied to the input, so the next
/// drive uses it.
class ControlsPage : public Component {
 public:
  using Device = InputBindings::Device;
  struct Row {
    Ref<Button> keyButton;
    Ref<Label> keyLabel;
    Ref<Button> padButton;
    Ref<Label> padLabel;
    Ref<GameObject> keyConflict;  ///< the red mark beside a key bound twice
    Ref<GameObject> padConflict;
    Ref<Button> fixButton;  ///< shown while either binding of the row conflicts
  };
  std::array<Row, InputBindings::kCount> rows;
  Ref<Slider> keyboardSensitivity;
  Ref<Slider> gamepadSensitivity;
  Ref<Slider> gamepadDeadZone;
  Ref<Slider> tiltSensitivity;
  Ref<Slider> tiltDeadZone;
  Ref<Label> hintLabel;  ///< "PRESS A KEY FOR GAS" while waiting, else the page's help line

  void start() override;
  void update() override;

  /// Starts waiting for the next key (or pad control) for action `index`.
  void beginRebind(Device device, int index);
  /// Stops waiting without a change.
  void cancelRebind();
  /// The one-press fix of the conflict on row `index`.
  void fix(int index);
  void restoreDefaults();
  /// Waiting for a key or pad control: the garage's own keys are not navigation meanwhile.
  bool capturing() const { return m_waiting >= 0; }
  const InputBindings& bindings() const { return m_bindings; }

 private:
  void refresh();
  void commit();
  void readSliders();

  InputBindings m_bindings = InputBindings::defaults();
  int m_waiting = -1;
  Device m_waitingDevice = Device::Keyboard;
  int m_armedFrames = 0;  ///< frames to let the press that began the wait go by
  /// What each action was bound to before its last rebind (keys, pads): the fix swaps to it.
  std::array<std::string, InputBindings::kCount> m_previousKeys, m_previousPads;
};

}  // namespace cs
