#pragma once

#include "platform/core/math.h"

namespace cs {

/// One pointer (a finger, or the mouse as pointer 0) as a widget hears it.
struct UiPointerEvent {
  int pointerId = 0;
  Vec2 position{0.0f};       ///< window pixels, origin top left, y down
  Vec2 delta{0.0f};          ///< window pixels moved since this pointer's previous event
  Vec2 pressPosition{0.0f};  ///< where this pointer went down, window pixels
};

/// Directions of keyboard and gamepad menu navigation.
enum class UiDirection { Left, Right, Up, Down };

}  // namespace cs
