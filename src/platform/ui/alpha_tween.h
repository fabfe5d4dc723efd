#pragma once

#include "platform/ui/ui_tween.h"

namespace cs {

/// Fades the widget of its object (and so the whole subtree) between two alphas.
class AlphaTween : public UiTween {
 public:
  float from = 0.0f;
  float to = 1.0f;

 protected:
  void sample(float t) override;
};

}  // namespace cs
