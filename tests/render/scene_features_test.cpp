/*
 * Exercises the renderer's features one at a time in the "RenderTest" scene: freeze, repainting,
 * night, flares, projectors, graphics levels and window size. Most tests take a picture, change
 * one thing, take another and compare the same spot in both, so the expected values are
 * differences or ratios instead of fixed colours. World points are turned into pixels through the
 * scene's camera, and points tied to the car must be taken before the car moves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/projector.h"
#include "platform/render/sky.h"
#include "render_fixture.h"

namespace cs::test {
namespace {

/// The "RenderTest" scene in a window, with helpers to look at parts of the picture.
class SceneFeatures : public RenderTestSceneFixture {
 protected:
  void SetUp() override {
    RenderTestSceneFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    runFrames(5);
  }
  /// Sum of differences between neighbouring pixels: high for a sharp picture.
  static double sharpness(const Image& image) {
    // Reads the red channel on every fourth row, which is enough for a comparison. The sum grows
    // with the picture's size, so it is meaningful just between pictures of equal size.
    double sum = 0.0;
    for (int y = 0; y < image.height; y += 4)
      for (int x = 0; x + 1 < image.width; ++x) {
        const std::size_t i = (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
        sum += std::abs(int(image.pixels[i]) - int(image.pixels[i + 4]));
      }
    return sum;
  }
};

TEST_F(SceneFeatures, FreezeShowsOneBlurredStillUntilUnfrozen) {
  const Image live = renderer->capture();
  renderer->freeze(5.0f);
  EXPECT_TRUE(renderer->frozen());
  // The still is captured after a full engine frame, so the later comparison is between two frames
  // shown while frozen.
  runFrames(1);
  const Image still = renderer->capture();
  EXPECT_LT(sharpness(still), sharpness(live) * 0.6) << "the still is blurred";

  // While frozen the 3D view is not rendered: moving the car changes nothing on screen.
  const Vec3 side = carFlank();
  // The flank point was taken before this move because carFlank() follows the body; the last check
  // needs the place where the car used to stand.
  engine->find("Car")->transform().setPosition({0.0f, 0.0f, 60.0f});
  runFrames(3);
  const Image later = renderer->capture();
  EXPECT_EQ(later.pixels, still.pixels);

  renderer->unfreeze();
  EXPECT_FALSE(renderer->frozen());
  runFrames(1);
  const Image after = renderer->capture();
  // Sharpness is compared with the still and not with the live picture, since the car's own edges
  // are gone by now.
  EXPECT_GT(sharpness(after), sharpness(still) * 1.3) << "sharp again";
  EXPECT_LT(at(after, side).r, at(live, side).r - 0.2f) << "the car has gone from where it stood";
}

TEST_F(SceneFeatures, RepaintingASharedMaterialRepaintsTheCar) {
  const Rgb red = at(renderer->capture(), carFlank(), 4);
  Material* paint = engine->find("Car/Body")->getComponent<MeshRenderer>()->material();
  ASSERT_NE(paint, nullptr);
  paint->setColor({0.05f, 0.2f, 0.85f, 1.0f});
  // The overlay texture is taken off so that the flank shows the new colour and not what was laid
  // over it.
  paint->setTexture(Material::kOverlayMainTex, nullptr);
  const Rgb blue = at(renderer->capture(), carFlank(), 4);
  EXPECT_GT(red.r, red.b + 0.3f);
  EXPECT_GT(blue.b, blue.r + 0.3f);
}

TEST_F(SceneFeatures, NightSkyIsDarkAndHeadlightFlaresGlow) {
  const Image day = renderer->capture();
  // Half an hour past midnight; the flares are turned up as well so that the lamp stands out.
  engine->find("Sky")->getComponent<Sky>()->setHour(0.5f);
  for (LensFlare* flare : engine->findComponents<LensFlare>()) flare->brightness = 2.0f;
  runFrames(10);
  const Image night = renderer->capture();
  EXPECT_LT(meanColor(night, night.width / 2, 4, 3).luma(),
            meanColor(day, day.width / 2, 4, 3).luma() * 0.4f);
  const Vec3 lamp = engine->find("Car/HeadLightR")->transform().position();
  // Radius 1 averages just 3 × 3 pixels: a wider patch would mix the small bright spot with the
  // dark around it.
  const Rgb glow = at(night, lamp, 1);
  EXPECT_GT(glow.luma(), 0.85f) << "the flare is a bright spot in the dark";
}

TEST_F(SceneFeatures, UnderglowProjectorAddsItsColourToTheGround) {
  GameObject* car = engine->find("Car");
  // Taken before the projector exists, so both pictures are sampled at the same spot.
  Vec3 beside = carFlank();
  beside.y = 0.0f;  // the ground just out from the car's side in view
  const Rgb before = at(renderer->capture(), beside, 3);
  GameObject& led = engine->createObject("Led", car);
  led.transform().setLocalPosition({0.0f, 1.5f, 0.0f});
  // A quarter turn about X points the projector's forward axis, +Z, straight down from 1.5 m above
  // the car's origin.
  led.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto& projector = led.addComponent<Projector>();
  // The sampled point is 0.9 m to the side of the body's middle, so the projected rectangle has to
  // reach beyond that.
  projector.orthographicSize = 3.0f;
  projector.aspectRatio = 0.6f;
  // A bit mask: objects on layer 9 receive no light from this projector.
  projector.ignoreLayers = 1u << 9;
  projector.material = std::make_shared<Material>(ShaderKind::ProjectorLight);
  projector.material->setColor({0.1f, 0.9f, 1.0f, 1.0f});
  projector.material->setFloat(Material::kIntensity, 1.5f);
  projector.material->setTexture(Material::kMainTex,
                                 std::make_shared<Image>(textures::softDot(64)));
  const Rgb after = at(renderer->capture(), beside, 3);
  EXPECT_GT(after.b, before.b + 0.1f);
  // Green minus red cancels a plain brightening of the ground; a rise of the difference means the
  // light itself is tinted.
  EXPECT_GT(after.g - after.r, before.g - before.r + 0.05f) << "the glow is cyan";
}

TEST_F(SceneFeatures, EveryGraphicsLevelDrawsTheSunShadow) {
  const Vec3 shade = carShadowSample(*engine, *camera, window->width(), window->height());
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    // The level is switched on the live renderer, and two frames run before the picture is judged.
    renderer->setGraphicsLevel(level);
    EXPECT_EQ(renderer->graphicsLevel(), level);
    runFrames(2);
    const Image image = renderer->capture();
    EXPECT_EQ(image.width, window->width());
    // The shadow is measured against open ground in the same picture, so a level may change the
    // overall brightness without failing the test.
    EXPECT_LT(at(image, shade, 3).luma(), at(image, Vec3(4.0f, 0.0f, 3.0f), 5).luma() * 0.8f);
  }
}

TEST_F(SceneFeatures, ScreenshotToAMissingFolderFails) {
  // An unwritable path must be reported through the return value.
  EXPECT_FALSE(renderer->screenshot("/nonexistent-folder/shot.png"));
}

TEST_F(SceneFeatures, ResizedWindowRendersAtItsNewSize) {
  window->resize(800, 450);
  runFrames(1);
  const Image image = renderer->capture();
  // The picture is compared with the size the window reports, and the width also with the size
  // asked for.
  EXPECT_EQ(image.width, window->width());
  EXPECT_EQ(image.height, window->height());
  EXPECT_EQ(window->width(), 800);
}

}  // namespace
}  // namespace cs::test
