#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class WheelCollider;

/// Holds a brake caliper on its wheel: it follows the wheel's centre, steer and camber every
/// frame but not its spin, as a caliper bolted to the hub does.
class CaliperMount : public Component {
 public:
  Ref<WheelCollider> wheel;
  bool leftHand = true;  ///< a left wheel (the caliper model is made for those)

  void lateUpdate() override;
};

}  // namespace cs
