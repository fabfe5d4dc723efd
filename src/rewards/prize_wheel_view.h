#pragma once

#include "platform/ui/ui_builder.h"

namespace cs {

class RotaryTablePanel;

/// Builds the prize wheel under `parent` as the object "Wheel" (shown; the host hides it): a
/// disc of eight prize slots ("Wheel/Panel/Disc/Slots/Slot0".."Slot7"), the halo, the round
/// spin button "Spin", the close button "Close" and the prize popup "Effect" ("OK"). The spin
/// and close buttons call `onSpin` and `onClose` (the loading scene's `OnClickTurntable` and
/// `CloseTurntable`). Each halo step ticks, the stop chimes and the halo pulses on the prize.
RotaryTablePanel& buildPrizeWheel(UiBuilder& b, GameObject& parent, std::function<void()> onSpin,
                                  std::function<void()> onClose);

}  // namespace cs
