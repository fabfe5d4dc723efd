#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class Widget;

/// Fade in from a cover: the widget starts opaque, loses 1/`duration` of alpha per second and
/// destroys its object on the first frame its alpha drops below 0.
class StartAlphaFaderUpdate : public Component {
 public:
  Ref<Widget> widget;
  float value = 1.0f;
  float duration = 0.5f;  ///< seconds

  void awake() override;
  void update() override;
};

/// Fade to a cover: the widget starts transparent and gains 1/`duration` of alpha per second, up
/// to 1 and never beyond.
class AlphaFaderClose : public Component {
 public:
  Ref<Widget> widget;
  float value = 0.0f;
  float duration = 0.5f;  ///< seconds

  void awake() override;
  void update() override;
};

}  // namespace cs
