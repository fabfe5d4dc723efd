/*
 * Keeps torque points sorted by rpm share and interpolates between neighbours to give a torque
 * factor.
 */
#include "platform/vehicle/torque_curve.h"

#include <algorithm>

namespace cs {

TorqueCurve::TorqueCurve()
    : TorqueCurve({{0.0f, 0.6f}, {0.3f, 0.85f}, {0.6f, 1.0f}, {0.85f, 0.95f}, {1.0f, 0.8f}}) {}

TorqueCurve::TorqueCurve(std::vector<Point> points) : m_points(std::move(points)) {
  // evaluate walks neighbouring pairs and relies on this order.
  std::stable_sort(m_points.begin(), m_points.end(),
                   [](const Point& a, const Point& b) { return a.rpmShare < b.rpmShare; });
}

float TorqueCurve::evaluate(float rpm, float maxRpm) const {
  if (m_points.empty()) return 1.0f;
  // A maximum of zero or below counts as zero revs rather than dividing by it.
  const float x = maxRpm > 0.0f ? rpm / maxRpm : 0.0f;
  if (x <= m_points.front().rpmShare) return m_points.front().factor;
  for (std::size_t i = 1; i < m_points.size(); ++i) {
    const Point& a = m_points[i - 1];
    const Point& b = m_points[i];
    if (x <= b.rpmShare) {
      const float span = b.rpmShare - a.rpmShare;
      // With the default curve, x = 0.45 gives 0.85 + 0.15 * 0.15 / 0.3 = 0.925.
      return span > 0.0f ? a.factor + (b.factor - a.factor) * (x - a.rpmShare) / span : b.factor;
    }
  }
  return m_points.back().factor;
}

}  // namespace cs
