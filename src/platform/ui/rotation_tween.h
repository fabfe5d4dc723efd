#pragma once

#include "platform/core/math.h"
#include "platform/ui/ui_tween.h"

namespace cs {

/// Turns its object between two sets of local Euler angles, degrees. The angles are blended as
/// numbers, so 0 to 360 about z is one full turn (a spinning ring), not no turn at all.
class RotationTween : public UiTween {
 public:
  Vec3 from{0.0f};
  Vec3 to{0.0f};

 protected:
  void sample(float t) override;
};

}  // namespace cs
