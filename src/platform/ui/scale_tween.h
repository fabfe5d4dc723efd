#pragma once

#include "platform/core/math.h"
#include "platform/ui/ui_tween.h"

namespace cs {

/// Scales its object (about the widget's pivot) between two local scales.
class ScaleTween : public UiTween {
 public:
  Vec3 from{0.0f};
  Vec3 to{1.0f};

 protected:
  void sample(float t) override;
};

}  // namespace cs
