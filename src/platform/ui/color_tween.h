#pragma once

#include "platform/core/math.h"
#include "platform/ui/ui_tween.h"

namespace cs {

/// Blends the colour of the widget of its object between two colours.
class ColorTween : public UiTween {
 public:
  Color from = Color::white();
  Color to = Color::white();

 protected:
  void sample(float t) override;
};

}  // namespace cs
