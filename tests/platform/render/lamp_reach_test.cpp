/*
 * Checks that the volume worked out for a lamp holds what the lamp can light, and that its
 * projection covers the matching pixels. The fixture places cameras and lamps in an engine; a test
 * passes a light to LampReach::of, then hands the resulting hull and a ViewInfo to screenRectOf,
 * which fills a rectangle of left, bottom, width and height. Random lit points catch a reach that
 * is too small, and a comparison of areas catches one that is too large. Other cases cover the
 * whole-sphere reach and hulls that give no rectangle.
 */
#include "platform/render/lamp_reach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace cs {
namespace {

constexpr int kWidth = 640, kHeight = 360;

class LampReachTest : public ::testing::Test {
 protected:
  /// A chase camera 6 m behind and 2.5 m above a car at the origin that faces +Z.
  ViewInfo chaseView() { return viewFrom({0.0f, 2.5f, -6.0f}, {12.0f, 0.0f, 0.0f}); }
  /// A camera beside the road, 40 m to the right, looking across at the beam.
  ViewInfo sideView() { return viewFrom({40.0f, 3.0f, 12.0f}, {0.0f, -90.0f, 0.0f}); }
  // The sizes are cast to float before dividing, since 640 / 360 in integers would give an aspect
  // of 1 instead of 1.78. The view matrix stands on the right of the product so that it is applied
  // to a point first.
  ViewInfo viewFrom(const Vec3& position, const Vec3& euler) {
    GameObject& eye = engine.createObject("Eye");
    eye.transform().setPosition(position);
    eye.transform().setLocalEulerAngles(euler);
    auto& camera = eye.addComponent<Camera>();
    ViewInfo v;
    v.view = camera.view();
    v.projection = camera.projection(float(kWidth) / float(kHeight));
    v.viewProjection = v.projection * v.view;
    v.width = kWidth;
    v.height = kHeight;
    return v;
  }
  /// A headlight on the car's nose, dipped a little towards the road.
  Light& headlight(float angle = 50.0f, float range = 30.0f) {
    // Each call adds another lamp and leaves the earlier ones in the engine. That does not disturb
    // a test, because the reach is made from the one light passed to it.
    GameObject& lamp = engine.createObject("Headlight");
    lamp.transform().setPosition({0.6f, 0.7f, 2.2f});
    lamp.transform().setLocalEulerAngles({6.0f, 0.0f, 0.0f});
    auto& light = lamp.addComponent<Light>();
    light.type = LightType::Spot;
    light.spotAngle = angle;
    light.range = range;
    return light;
  }
  // Takes a world point through clip space and the -1 to 1 range to pixels, with y counted
  // upwards: the middle of the view, (0, 0), lands on (320, 180) of 640 × 360.
  static bool inside(const int rect[4], const ViewInfo& view, const Vec3& world) {
    const Vec4 clip = view.viewProjection * Vec4(world, 1.0f);
    // A point at or behind the camera plane has no usable projection, and dividing by its w would
    // mirror it onto the screen. It counts as not covered.
    if (clip.w <= 0.0f) return false;
    const Vec2 ndc = Vec2(clip) / clip.w;
    if (std::abs(ndc.x) > 1.0f || std::abs(ndc.y) > 1.0f) return true;  // off screen: no pixel
    const float px = (ndc.x * 0.5f + 0.5f) * float(view.width);
    const float py = (ndc.y * 0.5f + 0.5f) * float(view.height);
    return px >= float(rect[0]) && px <= float(rect[0] + rect[2]) && py >= float(rect[1]) &&
           py <= float(rect[1] + rect[3]);
  }

  Engine engine;
};

TEST_F(LampReachTest, EveryLitPointOfASpotIsInItsBoxAndOnItsScreenRectangle) {
  for (const auto& [name, view, angle] :
       {std::tuple{"chase", chaseView(), 20.0f}, std::tuple{"chase", chaseView(), 50.0f},
        std::tuple{"chase", chaseView(), 110.0f}, std::tuple{"side", sideView(), 50.0f}}) {
    SCOPED_TRACE(std::string(name) + " " + std::to_string(angle));
    const Light& light = headlight(angle, 25.0f);
    const LampReach reach = LampReach::of(light);
    int rect[4];
    ASSERT_TRUE(screenRectOf(reach.hull, view, rect));
    // The fixed seed makes every run try the same points, so a failure can be repeated.
    Random random(7);
    // The spot angle spans the whole cone, so a direction is tested against half of it: 50 degrees
    // gives cos 25 = 0.906.
    const float cosHalf = std::cos(angle * 0.5f * kDegToRad);
    int tried = 0;
    // Points are drawn from the cube around the lamp and the unlit ones thrown away. Only lit
    // points are counted, so a narrow cone gets its full 500 checks too; at 20 degrees only about
    // one draw in 250 is kept. The test for a tiny distance comes before the division by it.
    while (tried < 500) {
      const Vec3 offset{random.range(-25.0f, 25.0f), random.range(-25.0f, 25.0f),
                        random.range(-25.0f, 25.0f)};
      const float distance = glm::length(offset);
      // Lit: within range and inside the cone.
      if (distance > 25.0f || distance < 1e-3f ||
          glm::dot(offset / distance, light.direction()) < cosHalf)
        continue;
      ++tried;
      const Vec3 point = light.position() + offset;
      // The millimetre of slack allows for rounding at points on the very edge of the reach.
      EXPECT_TRUE(glm::all(glm::greaterThanEqual(point, reach.box.min - Vec3(1e-3f))) &&
                  glm::all(glm::lessThanEqual(point, reach.box.max + Vec3(1e-3f))));
      EXPECT_TRUE(inside(rect, view, point)) << point.x << " " << point.y << " " << point.z;
    }
  }
}

TEST_F(LampReachTest, AHeadlightSeenFromTheChaseCameraCoversLessThanItsBoxDoes) {
  const ViewInfo view = chaseView();
  const LampReach reach = LampReach::of(headlight());
  int cone[4], box[4];
  ASSERT_TRUE(screenRectOf(reach.hull, view, cone));
  ASSERT_TRUE(screenRectOf(boxCorners(reach.box), view, box));
  // The box's rectangle must cover at least 642 × 362 = 232,404 pixels, more than the screen's
  // 230,400, so it reaches past the screen's edges. The cone's must stay below three quarters of
  // the screen, 172,800.
  EXPECT_GE(box[2] * box[3], (kWidth + 2) * (kHeight + 2)) << "the box: the whole screen";
  EXPECT_LT(cone[2] * cone[3], kWidth * kHeight * 3 / 4);
}

TEST_F(LampReachTest, PointLightsAndVeryWideSpotsReachAWholeSphere) {
  GameObject& bulb = engine.createObject("Bulb");
  bulb.transform().setPosition({1.0f, 2.0f, 3.0f});
  auto& light = bulb.addComponent<Light>();
  light.type = LightType::Point;
  light.range = 4.0f;
  // Both passes use the same light, and the second changes only its type and angle. Position (1,
  // 2, 3) and range 4 stay, so both must give the box from (-3, -2, -1) to (5, 6, 7), whose eight
  // corners are the hull.
  for (const bool wideSpot : {false, true}) {
    SCOPED_TRACE(wideSpot);
    if (wideSpot) {
      light.type = LightType::Spot;
      light.spotAngle = 150.0f;
    }
    const LampReach reach = LampReach::of(light);
    EXPECT_EQ(reach.box.min, Vec3(-3.0f, -2.0f, -1.0f));
    EXPECT_EQ(reach.box.max, Vec3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(reach.hull.size(), 8u);
  }
}

TEST_F(LampReachTest, AHullReachingBehindTheCameraHasNoRectangle) {
  const ViewInfo view = chaseView();
  int rect[4] = {1, 2, 3, 4};
  // The camera stands at z = -6, so one point behind it is enough to refuse the whole hull,
  // although the other is in plain view.
  const Vec3 points[] = {{0.0f, 0.0f, 10.0f}, {0.0f, 2.5f, -20.0f}};  // ahead, and behind
  EXPECT_FALSE(screenRectOf(points, view, rect));
  EXPECT_EQ(rect[0], 1) << "left untouched";
  EXPECT_FALSE(screenRectOf({}, view, rect));
}

}  // namespace
}  // namespace cs
