/*
 * Applies a saved pin over the default mode, then in automatic mode lets the input of the frame
 * decide whether the touch widgets are visible. A frame with neither a press nor a driving action
 * changes nothing, so the last choice stands.
 */
#include "controls/touch_controls_visibility.h"

#include <cmath>

#include "controls/driving_actions.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/save/save_store.h"
#include "platform/ui/widget.h"
#include "state/the_manager.h"

namespace cs {

void TouchControlsVisibility::start() {
  const SaveStore& store = TheManager::store();
  if (store.hasKey(kModeKey)) {
    const int saved = store.getInt(kModeKey);
    if (saved >= 0 && saved <= static_cast<int>(Mode::AlwaysHidden))
      mode = static_cast<Mode>(saved);
  }
  show(mode != Mode::AlwaysHidden);
}

void TouchControlsVisibility::update() {
  if (mode != Mode::Automatic) {
    show(mode == Mode::AlwaysShown);
    return;
  }
  const Input* input = engine().service<Input>();
  if (!input) return;
  // Presses are looked at before the devices, so a frame with both a touch and a held key shows
  // the controls.
  for (const PointerEvent& e : input->pointerEvents())
    if (e.phase == PointerEvent::Phase::Down) {
      show(true);
      return;
    }
  const std::string_view driving[] = {DrivingAction::kGas, DrivingAction::kBrake,
                                      DrivingAction::kHandbrake, DrivingAction::kSteer,
                                      DrivingAction::kNitro};
  for (std::string_view action : driving)
    if (std::fabs(input->action(action)) > kDeviceThreshold) {
      show(false);
      return;
    }
}

void TouchControlsVisibility::show(bool shown) {
  // `m_shown` starts true, so a first `show(true)` leaves the widgets' alphas as they were.
  if (shown == m_shown) return;
  m_shown = shown;
  for (const Ref<Widget>& w : touchOnly)
    if (Widget* widget = w.get()) widget->setAlpha(shown ? 1.0f : 0.0f);
}

}  // namespace cs
