#pragma once

#include "platform/core/math.h"

namespace cs {

/// One step of a pointer's life, for the UI. The mouse's left button is pointer 0; each finger on
/// a touch screen gets the lowest free id from 1 up for as long as it touches.
struct PointerEvent {
  /// `Cancel`: the pointer is gone without a proper release (the window lost focus), so
  /// whatever it was pressing must not count as clicked.
  enum class Phase { Down, Move, Up, Cancel };
  Phase phase = Phase::Down;
  int id = 0;
  Vec2 position{0.0f};  ///< window pixels, origin top-left, +Y down
};

/// A pointer that is down right now.
struct Pointer {
  int id = 0;
  Vec2 position{0.0f};  ///< window pixels
};

}  // namespace cs
