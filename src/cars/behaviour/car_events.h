#pragma once

#include "platform/vehicle/signal.h"

namespace cs {

/// What a driven car tells the game, raised inside its fixed step by its `CarBehaviour`: the
/// HUD, scoring, audio and challenges connect here instead of being called by the car. Each
/// event is raised once per change, never per step while a state lasts.
struct CarEvents {
  /// A crash: the speed lost in one step, m/s (more than `CarBehaviour::kCrashDeceleration`).
  Signal<float> crashed;
  /// A gear change began towards the gear (-1 reverse, 0 the first).
  Signal<int> shiftStarted;
  /// A gear change finished: previous gear, new gear.
  Signal<int, int> gearChanged;
  Signal<> driftStarted;
  /// A drift ended, with the seconds it lasted.
  Signal<float> driftEnded;
  /// All four wheels left the ground.
  Signal<> airborne;
  /// All four wheels are down again, with the seconds spent in the air.
  Signal<float> landed;
  Signal<> boostStarted;
  Signal<> boostEnded;
  /// The tyres burned through (true) or were renewed (false).
  Signal<bool> tyresBurned;
};

}  // namespace cs
