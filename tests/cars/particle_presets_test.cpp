/*
 * Pins the signs and orderings that give smoke, dust and sparks their character rather than exact
 * numbers, so the presets can be retuned as long as these relations hold; negative gravity means
 * upwards.
 */
#include "cars/particle_presets.h"

#include <gtest/gtest.h>

namespace cs {
namespace {

TEST(ParticlePresets, EachHasItsCharacter) {
  const ParticleSettings smoke = ParticlePresets::smoke(), dust = ParticlePresets::dust(),
                         sparks = ParticlePresets::sparks();
  EXPECT_LT(smoke.gravity, 0.0f) << "smoke rises";
  EXPECT_GT(smoke.sizeEnd, smoke.sizeStart) << "and spreads";
  EXPECT_GT(dust.ratePerMetre, 0.0f) << "dust comes with distance driven";
  EXPECT_GT(dust.gravity, 0.0f) << "and settles";
  EXPECT_TRUE(sparks.additive);
  EXPECT_FALSE(sparks.looping);
  EXPECT_FALSE(sparks.bursts.empty());
  EXPECT_GT(sparks.minSpeed, smoke.maxSpeed);
}

}  // namespace
}  // namespace cs
