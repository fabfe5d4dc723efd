#pragma once

namespace cs {

/// A tyre's grip as a function of slip. From (0, 0) the force factor rises to
/// (extremumSlip, extremumValue), falls to (asymptoteSlip, asymptoteValue) and stays there; each
/// segment is a cubic with zero slope at both of its ends. The result is multiplied by
/// `stiffness` and, by the wheel, by its load in newtons. Slips are dimensionless (a slip ratio
/// forwards, the tangent of the slip angle sideways) and the curve is odd: negative slip gives
/// the negative factor.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;    ///< > 0
  float extremumValue = 1.0f;   ///< peak force per newton of load, before stiffness
  float asymptoteSlip = 0.8f;   ///< > extremumSlip, else the curve drops to the asymptote at once
  float asymptoteValue = 0.5f;  ///< sliding force per newton of load, before stiffness
  float stiffness = 1.0f;       ///< >= 0, scales the whole curve

  /// Force factor per newton of load at this slip, stiffness included.
  float evaluate(float slip) const;
  /// The same without the stiffness.
  float shape(float slip) const;
  /// d shape / d slip at this slip (the rise's steepness), stiffness excluded.
  float slope(float slip) const;

  bool operator==(const WheelFrictionCurve&) const = default;
};

}  // namespace cs
