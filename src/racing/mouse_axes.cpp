/*
 * Measures pointer movement between calls; losing the pointer clears `have`, so the next one
 * starts from zero instead of jumping.
 */
#include "racing/mouse_axes.h"

#include "platform/input/input.h"

namespace cs {

Vec2 mouseAxes(const Input* input, Vec2& last, bool& have) {
  if (!input || input->pointers().empty()) {
    have = false;
    return Vec2(0.0f);
  }
  const Vec2 now = input->pointers().front().position;
  const Vec2 moved = have ? now - last : Vec2(0.0f);
  last = now;
  have = true;
  return Vec2(moved.x, -moved.y) / 20.0f;
}

}  // namespace cs
