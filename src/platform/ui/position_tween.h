#pragma once

#include "platform/core/math.h"
#include "platform/ui/ui_tween.h"

namespace cs {

/// Moves its object's local position (design pixels for widgets) between two points.
class PositionTween : public UiTween {
 public:
  Vec3 from{0.0f};
  Vec3 to{0.0f};

 protected:
  void sample(float t) override;
};

}  // namespace cs
