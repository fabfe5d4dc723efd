/*
 * Computes a tyre's force factor and its steepness from the magnitude of the slip, easing from
 * zero to the peak and from there to the sliding plateau.
 */
#include "platform/vehicle/wheel_friction_curve.h"

#include <cmath>

namespace cs {

namespace {

/// The cubic 3t² - 2t³ on [0, 1]: from 0 to 1 with zero slope at both ends.
float ease(float t) {
  return t * t * (3.0f - 2.0f * t);
}
float easeSlope(float t) {
  return 6.0f * t * (1.0f - t);
}

}  // namespace

float WheelFrictionCurve::shape(float slip) const {
  const float s = std::fabs(slip);
  const float sign = slip < 0.0f ? -1.0f : 1.0f;
  float value;
  // With no rise to climb, the smallest slip already starts at the peak value, while zero slip
  // still gives zero force.
  if (extremumSlip <= 0.0f) {
    value = s > 0.0f
                ? (asymptoteSlip > 0.0f && s < asymptoteSlip
                       ? extremumValue + (asymptoteValue - extremumValue) * ease(s / asymptoteSlip)
                       : asymptoteValue)
                : 0.0f;
  } else if (s <= extremumSlip) {
    value = extremumValue * ease(s / extremumSlip);
  } else if (s < asymptoteSlip) {
    // With the default curve, slip 0.6 is halfway down: ease gives 0.5, so the factor is 1 - 0.5 x
    // 0.5 = 0.75.
    value = extremumValue + (asymptoteValue - extremumValue) *
                                ease((s - extremumSlip) / (asymptoteSlip - extremumSlip));
  } else {
    value = asymptoteValue;
  }
  return sign * value;
}

float WheelFrictionCurve::evaluate(float slip) const {
  return shape(slip) * stiffness;
}

// The sign of the slip is dropped because an odd curve is equally steep on both sides. Past the
// peak the result is negative.
float WheelFrictionCurve::slope(float slip) const {
  const float s = std::fabs(slip);
  if (extremumSlip > 0.0f && s < extremumSlip)
    return extremumValue * easeSlope(s / extremumSlip) / extremumSlip;
  if (s > extremumSlip && s < asymptoteSlip) {
    const float span = asymptoteSlip - extremumSlip;
    return (asymptoteValue - extremumValue) * easeSlope((s - extremumSlip) / span) / span;
  }
  return 0.0f;
}

}  // namespace cs
