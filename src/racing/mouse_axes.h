#pragma once

#include "platform/core/math.h"

namespace cs {

class Input;

/// The mouse's movement this frame as the free cameras read it ("Mouse X", "Mouse Y"): pixels
/// moved by the first pointer over 20, up positive. `last`/`have` keep the pointer between frames.
Vec2 mouseAxes(const Input* input, Vec2& last, bool& have);

}  // namespace cs
