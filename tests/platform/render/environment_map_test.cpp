// What glossy paint sees in the baked surroundings: sky above, ground below, a darker line of
// hills along the horizon and the sun's glow.
#include <gtest/gtest.h>

#include "platform/render/environment_map.h"
#include "platform/render/frame_uniforms.h"

namespace cs {
namespace {

float luma(const Vec3& c) {
  return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

FrameUniforms afternoon() {
  FrameUniforms u;
  u.skyZenith = Vec4(0.25f, 0.45f, 0.9f, 0.0f);
  u.skyHorizon = Vec4(0.7f, 0.8f, 0.9f, 0.0f);
  u.skyGround = Vec4(0.2f, 0.2f, 0.2f, 0.0f);
  u.sunDir = Vec4(glm::normalize(Vec3(0.3f, 0.6f, 0.5f)), 1.0f);
  u.sunColor = Vec4(2.0f, 1.9f, 1.7f, 1.0f);
  return u;
}

TEST(EnvironmentMap, SkyAboveGroundBelowHillsOnTheHorizonAndTheSunGlows) {
  const FrameUniforms u = afternoon();
  const Vec3 up = EnvironmentMap::radiance(u, {0.0f, 1.0f, 0.0f});
  const Vec3 down = EnvironmentMap::radiance(u, {0.0f, -1.0f, 0.0f});
  EXPECT_GT(up.b, up.r) << "the zenith is blue";
  EXPECT_GT(luma(up), luma(down) * 1.5f) << "the ground is darker than the sky";
  EXPECT_LT(luma(down), 0.3f);
  // Just over the horizon in every direction the hills stand darker than the open sky.
  int darker = 0;
  for (int i = 0; i < 16; ++i) {
    const float a = float(i) * kPi / 8.0f;
    const Vec3 low =
        EnvironmentMap::radiance(u, glm::normalize(Vec3(std::sin(a), 0.01f, std::cos(a))));
    const Vec3 high =
        EnvironmentMap::radiance(u, glm::normalize(Vec3(std::sin(a), 0.3f, std::cos(a))));
    darker += luma(low) < luma(high);
  }
  EXPECT_EQ(darker, 16);
  const Vec3 sun = glm::normalize(Vec3(u.sunDir));
  EXPECT_GT(luma(EnvironmentMap::radiance(u, sun)), 2.0f * luma(up));
}

TEST(EnvironmentMap, ANightSkyReflectsNoSun) {
  FrameUniforms u = afternoon();
  u.sunColor = Vec4(0.0f);
  u.skyZenith = Vec4(0.01f, 0.01f, 0.03f, 1.0f);
  u.skyHorizon = Vec4(0.02f, 0.02f, 0.04f, 0.0f);
  u.skyGround = Vec4(0.01f, 0.01f, 0.01f, 0.0f);
  EXPECT_LT(luma(EnvironmentMap::radiance(u, glm::normalize(Vec3(u.sunDir)))), 0.1f);
}

}  // namespace
}  // namespace cs
