/*
 * Tables of inputs and expected results pin down two pure functions: the gain a sound gets from
 * its distance, and the direction it is heard from relative to the listener. Rows run in a loop
 * under SCOPED_TRACE, so a failure names the case.
 */
#include "platform/audio/audio_spatial.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

TEST(DistanceAttenuation, FollowsItsCurveBetweenTheDistances) {
  struct Row {
    const char* what;
    AudioRolloff rolloff;
    float distance, minDistance, maxDistance, expected;
  };
  // The logarithmic curve is minimum over distance, 1 / 4 = 0.25, with the distance held at the
  // maximum, 1 / 100 = 0.01. The linear one is (100 - 55) / (100 - 10) = 0.5.
  const Row rows[] = {
      {"inside the minimum: full", AudioRolloff::Logarithmic, 0.5f, 1.0f, 100.0f, 1.0f},
      {"inverse distance", AudioRolloff::Logarithmic, 4.0f, 1.0f, 100.0f, 0.25f},
      {"held beyond the maximum", AudioRolloff::Logarithmic, 400.0f, 1.0f, 100.0f, 0.01f},
      {"linear halfway", AudioRolloff::Linear, 55.0f, 10.0f, 100.0f, 0.5f},
      {"linear silent at the maximum", AudioRolloff::Linear, 150.0f, 10.0f, 100.0f, 0.0f},
      {"maximum below minimum acts as minimum", AudioRolloff::Linear, 50.0f, 10.0f, 5.0f, 1.0f},
      {"zero minimum stays finite", AudioRolloff::Logarithmic, 0.0f, 0.0f, 10.0f, 1.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_NEAR(distanceAttenuation(row.rolloff, row.distance, row.minDistance, row.maxDistance),
                row.expected, 1e-6);
  }
}

TEST(ListenerDirection, BlendsFromCentredToTheTrueDirection) {
  const ListenerPose ears{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}};
  struct Row {
    const char* what;
    Vec3 sound;
    float blend;
    Vec3 expected;
  };
  // Results are in listener space, where ahead is -Z and right is +X. The half blend stays unit
  // length: equal parts right and ahead give 0.7071 each.
  const Row rows[] = {
      {"2D sound: ahead", {-5, 0, 0}, 0.0f, {0, 0, -1}},
      {"3D, to the right (-X)", {-5, 0, 0}, 1.0f, {1, 0, 0}},
      {"3D, ahead (+Z)", {0, 0, 7}, 1.0f, {0, 0, -1}},
      {"3D, above", {0, 3, 0}, 1.0f, {0, 1, 0}},
      {"half blend to the right", {-5, 0, 0}, 0.5f, {0.70710678f, 0, -0.70710678f}},
      {"at the listener: centred", {0, 0, 0}, 1.0f, {0, 0, -1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const Vec3 d = listenerDirection(ears, row.sound, row.blend);
    EXPECT_NEAR(d.x, row.expected.x, 1e-5);
    EXPECT_NEAR(d.y, row.expected.y, 1e-5);
    EXPECT_NEAR(d.z, row.expected.z, 1e-5);
  }
}

}  // namespace
}  // namespace cs
