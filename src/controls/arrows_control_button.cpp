/*
 * Ramps two shared steering sides up while held and down after release; the press handlers set
 * flags and `step` does the moving.
 */
#include "controls/arrows_control_button.h"

#include <algorithm>

namespace cs {

void ArrowsControlButton::onPressed() {
  if (right) rpressing = true;
  if (left) lpressing = true;
}

void ArrowsControlButton::onReleased() {
  if (right) rpressing = false;
  if (left) lpressing = false;
}

// At the default rates a step of 0.02 s adds 0.04 while held and takes off 0.1 once released.
void ArrowsControlButton::step(float dt) {
  if (right)
    rightInput = std::clamp(rightInput + dt * (rpressing ? sensitivity : -gravity), 0.0f, 1.0f);
  if (left)
    leftInput = std::clamp(leftInput + dt * (lpressing ? sensitivity : -gravity), 0.0f, 1.0f);
}

float ArrowsControlButton::steer() {
  return rightInput - leftInput;
}

}  // namespace cs
