/*
 * Runs the "RenderTest" scene for half a second, saves a screenshot, loads it back from disk and
 * judges the sky, the car and its shadow from small patches. Most checks compare two patches of
 * the same picture, so they hold over a range of exposures.
 */
#include <gtest/gtest.h>

#include "demo/render_test_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "render_fixture.h"

namespace cs::test {
namespace {

class RenderTestScene : public RenderTestSceneFixture {
 protected:
  // Uses the window's size, which matches the loaded image once the size assertions have passed.
  Vec2 pixel(const Vec3& world) const {
    return project(*camera, world, window->width(), window->height());
  }
};

TEST_F(RenderTestScene, ScreenshotShowsSkyGradientLitCarAndItsShadow) {
  runFrames(30);
  const std::string path = "render_test_scene.png";
  ASSERT_TRUE(renderer->screenshot(path));
  const Image image = Image::load(path);
  ASSERT_EQ(image.width, window->width());
  ASSERT_EQ(image.height, window->height());

  // Sky: the top row is a deeper blue than the sky just above the horizon.
  const Vec3 eye = camera->transform().position();
  Vec3 ahead = camera->transform().forward();
  ahead.y = 0.0f;
  // With the vertical part dropped, the point lies level with the eye 400 m away, so it lands on
  // the horizon whatever the camera's tilt.
  const Vec2 horizon = pixel(eye + glm::normalize(ahead) * 400.0f);
  ASSERT_GT(horizon.y, 40.0f) << "the horizon must be in the picture";
  const Rgb top = meanColor(image, image.width / 2, 2, 2);
  // Sampled 12 pixels above the horizon to stay clear of the ground; the assertion above keeps
  // this patch well below the one at the top.
  const Rgb nearHorizon = meanColor(image, image.width / 2, int(horizon.y) - 12, 2);
  EXPECT_GT(top.b - top.r, nearHorizon.b - nearHorizon.r) << "zenith bluer than the horizon";
  EXPECT_GT(nearHorizon.luma(), top.luma()) << "horizon haze brighter than the zenith";

  // The car's side facing the camera, lit by the sun.
  ASSERT_NE(engine->find("Car/Body"), nullptr);
  const Rgb car = at(image, carFlank(), 4);

  const Vec3 shadowPoint = carShadowSample(*engine, *camera, image.width, image.height);
  const Rgb shadow = at(image, shadowPoint, 4);
  const Rgb ground = at(image, Vec3(4.0f, 0.0f, 3.0f), 6);
  EXPECT_GT(car.value(), shadow.value() + 0.15f) << "the lit car is brighter than its shadow";
  EXPECT_LT(shadow.luma(), ground.luma() * 0.8f) << "the shadow is darker than the lit ground";
  EXPECT_GT(car.r, car.g + 0.3f) << "the body shows its red paint";
}

}  // namespace
}  // namespace cs::test
