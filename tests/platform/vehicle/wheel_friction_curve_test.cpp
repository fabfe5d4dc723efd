/*
 * Checks the friction curve alone, without car or world: values at the joints and in between,
 * slopes, and curves whose two points share a slip or begin at 0.
 */
#include <gtest/gtest.h>

#include "platform/vehicle/wheel_friction_curve.h"

namespace cs {
namespace {

struct CurveCase {
  const char* name;
  float slip;
  float expected;  // evaluate(slip) of the curve below
};

// extremum (0.4, 1.0), asymptote (0.8, 0.5), stiffness 2: every value below is doubled.
TEST(WheelFrictionCurve, EvaluatesCubicSegmentsWithFlatEnds) {
  const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
  const CurveCase cases[] = {
      {"no slip, no force", 0.0f, 0.0f},
      {"quarter of the rise: 3t^2 - 2t^3 at t = 0.25", 0.1f, 2.0f * 0.15625f},
      {"half-way up the rise", 0.2f, 2.0f * 0.5f},
      {"at the extremum", 0.4f, 2.0f * 1.0f},
      {"half-way down to the asymptote", 0.6f, 2.0f * 0.75f},
      {"at the asymptote", 0.8f, 2.0f * 0.5f},
      {"flat beyond the asymptote", 3.0f, 2.0f * 0.5f},
      {"negative slip mirrors the curve", -0.2f, -2.0f * 0.5f},
      {"negative beyond the asymptote", -5.0f, -2.0f * 0.5f},
  };
  // At 0.1 the rise is a quarter done: 3 x 0.0625 - 2 x 0.015625 = 0.15625, doubled to 0.3125. At
  // 0.6 the fall is half done, so the value before doubling is midway between 1.0 and 0.5.
  for (const CurveCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(curve.evaluate(c.slip), c.expected, 1e-5f);
  }
}

TEST(WheelFrictionCurve, SlopeIsZeroAtEverySegmentEnd) {
  const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  for (float slip : {0.0f, 0.4f, 0.8f, 2.0f}) {
    SCOPED_TRACE(slip);
    EXPECT_NEAR(curve.slope(slip), 0.0f, 1e-5f);
  }
  EXPECT_NEAR(curve.slope(0.2f), 1.5f / 0.4f, 1e-4f) << "steepest half-way up: 1.5 x value / slip";
  EXPECT_LT(curve.slope(0.6f), 0.0f) << "falling towards the asymptote";
  // The slope agrees with the curve it describes.
  const float h = 1e-3f;
  // The central difference over 0.002 of slip approximates the true slope; with stiffness 1, slope
  // and shape need no scaling to agree.
  EXPECT_NEAR(curve.slope(0.3f), (curve.shape(0.3f + h) - curve.shape(0.3f - h)) / (2 * h), 1e-2f);
}

TEST(WheelFrictionCurve, DegenerateCurvesStayFinite) {
  const WheelFrictionCurve noFall{0.4f, 1.0f, 0.4f, 0.5f, 1.0f};  // asymptote at the extremum
  EXPECT_NEAR(noFall.evaluate(0.4f), 1.0f, 1e-6f);
  EXPECT_NEAR(noFall.evaluate(0.5f), 0.5f, 1e-6f);
  // With the extremum at slip 0 the rise has no width to divide by, and zero slip must still give
  // 0, not the peak of 1.
  const WheelFrictionCurve noRise{0.0f, 1.0f, 0.5f, 0.5f, 1.0f};  // grips at once
  EXPECT_NEAR(noRise.evaluate(0.0f), 0.0f, 1e-6f);
  EXPECT_NEAR(noRise.evaluate(1.0f), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace cs
