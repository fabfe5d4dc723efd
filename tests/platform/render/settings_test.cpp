/*
 * Checks the order between graphics levels 0, 1 and 2 and the look of the generated textures. The
 * settings tests take values from GraphicsSettings::forLevel and mostly compare neighbouring
 * levels instead of fixed numbers, so a level can be retuned as long as the order holds. The
 * texture tests generate small images and read single alpha bytes from them through alpha().
 */
#include <gtest/gtest.h>

#include "platform/render/procedural_textures.h"
#include "platform/render/renderer.h"

namespace cs {
namespace {

TEST(GraphicsSettings, HigherLevelsNeverLookWorse) {
  const GraphicsSettings low = GraphicsSettings::forLevel(0),
                         medium = GraphicsSettings::forLevel(1),
                         high = GraphicsSettings::forLevel(2);
  EXPECT_LE(low.renderScale, medium.renderScale);
  EXPECT_LE(medium.renderScale, high.renderScale);
  EXPECT_FLOAT_EQ(high.renderScale, 1.0f);
  EXPECT_LE(low.shadowResolution, medium.shadowResolution);
  // Resolution times cascade count is compared, so high may gain by larger maps or by more of
  // them: an equal resolution with 2 cascades against 1 still passes.
  EXPECT_LT(medium.shadowResolution * medium.shadowCascades,
            high.shadowResolution * high.shadowCascades);
  EXPECT_LE(low.shadowDistance, medium.shadowDistance);
  EXPECT_LT(medium.shadowDistance, high.shadowDistance);
  EXPECT_EQ(high.shadowCascades, 2);
  EXPECT_GT(high.shadowTaps, medium.shadowTaps);
  EXPECT_FALSE(low.shadowSmooth);
}

TEST(GraphicsSettings, GraphicsCardsAlwaysRenderAtFullResolution) {
  for (int level : {0, 1, 2})
    EXPECT_FLOAT_EQ(GraphicsSettings::forLevel(level, false).renderScale, 1.0f) << level;
  EXPECT_EQ(GraphicsSettings::forLevel(7).shadowResolution,
            GraphicsSettings::forLevel(1).shadowResolution)
      << "an unknown level reads as medium";
}

TEST(GraphicsSettings, SmoothEdgesNeverFadeAtHigherLevels) {
  for (const bool software : {false, true}) {
    SCOPED_TRACE(software ? "software rasteriser" : "graphics card");
    for (int level : {1, 2}) {
      const GraphicsSettings g = GraphicsSettings::forLevel(level, software),
                             below = GraphicsSettings::forLevel(level - 1, software);
      EXPECT_GE(g.multisamples, below.multisamples) << level;
      // Off counts as 0 and on as 1. Since a card's high level must have smoothing off, this also
      // forbids it at a card's lower levels.
      EXPECT_GE(int(g.edgeSmoothing), int(below.edgeSmoothing)) << level;
    }
    const GraphicsSettings high = GraphicsSettings::forLevel(2, software);
    // With software rendering only edgeSmoothing can satisfy this, because multisamples must be 0
    // there.
    EXPECT_TRUE(high.multisamples > 1 || high.edgeSmoothing) << "the high level has smooth edges";
    // A software rasteriser cannot afford multisampling at any level.
    for (int level : {0, 1, 2})
      if (software) {
        EXPECT_EQ(GraphicsSettings::forLevel(level, true).multisamples, 0) << level;
      }
  }
  EXPECT_GT(GraphicsSettings::forLevel(1, false).multisamples, 1)
      << "a card multisamples at medium";
  EXPECT_FALSE(GraphicsSettings::forLevel(2, false).edgeSmoothing)
      << "multisampled edges need no smoothing pass";
}

uint8_t alpha(const Image& image, int x, int y) {
  // Pixels lie row by row, four bytes each, alpha last: (16, 16) in a 32 wide image is byte (16 *
  // 32 + 16) * 4 + 3 = 2115. Nothing checks the range, so x and y must lie inside the image.
  return image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4 + 3];
}

TEST(ProceduralTextures, SoftShapesAreDenseInTheMiddleAndClearAtTheEdge) {
  const Image dot = textures::softDot(32), blob = textures::blobShadow(32, 64),
              glow = textures::flareGlow(64);
  EXPECT_GT(alpha(dot, 16, 16), 230);
  EXPECT_EQ(alpha(dot, 0, 0), 0);
  EXPECT_GT(alpha(blob, 16, 32), 200);
  EXPECT_EQ(alpha(blob, 0, 0), 0);
  // The centre is (16, 32). The first point is 18 pixels down, 0.56 of the half length; the second
  // is 12 across, 0.75 of the half width. The point farther off in pixels must be the denser one.
  EXPECT_GT(alpha(blob, 16, 50), alpha(blob, 28, 32)) << "longer than wide, like a car";
  EXPECT_GT(alpha(glow, 32, 32), 240);
  EXPECT_GT(alpha(glow, 32, 4), alpha(glow, 8, 8)) << "star rays along the axes";
}

TEST(ProceduralTextures, TilingTexturesRepeat) {
  EXPECT_TRUE(textures::asphalt(16).repeat);
  EXPECT_TRUE(textures::tyreTread().repeat);
  const Image stripes = textures::racingStripes(64, 32);
  EXPECT_EQ(stripes.width, 64);
  EXPECT_EQ(stripes.pixels.size(), 64u * 32u * 4u);
}

}  // namespace
}  // namespace cs
