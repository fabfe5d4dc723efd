#pragma once

#include "platform/vehicle/wheel_friction_curve.h"

namespace cs {

/// The part of a wheel that a friction preset swaps: both curves and the height at which the
/// tyre forces push on the body.
struct WheelFrictionSetup {
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction;
  float forceAppPointDistance = 0.1f;  ///< metres above the resting wheel's base

  bool operator==(const WheelFrictionSetup&) const = default;
};

}  // namespace cs
