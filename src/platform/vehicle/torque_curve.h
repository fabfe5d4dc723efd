#pragma once

#include <vector>

namespace cs {

/// An engine's torque over its revs: points of (rpm as a share of the maximum rpm, share of
/// the peak torque), joined by straight lines and held flat beyond the first and last point.
class TorqueCurve {
 public:
  struct Point {
    float rpmShare;  ///< 0..1 of the maximum rpm, ascending
    float factor;    ///< share of the peak torque, >= 0
  };
  /// A road car's hump: strong in the middle, softer at idle and at the red line.
  TorqueCurve();
  explicit TorqueCurve(std::vector<Point> points);

  /// Share of the peak torque at `rpm` with the given maximum rpm.
  float evaluate(float rpm, float maxRpm) const;
  const std::vector<Point>& points() const { return m_points; }

 private:
  std::vector<Point> m_points;
};

}  // namespace cs
