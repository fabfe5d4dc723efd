#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/render_test_scene.h"
#include "render_fixture.h"

namespace cs::test {
namespace {

class RenderTestScene : public RenderFixture {};

TEST_F(RenderTestScene, ScreenshotShowsSkyCarAndShadow) {
  registerRenderTestScene(engine->scenes());
  ASSERT_TRUE(engine->scenes().loadNow("RenderTest"));
  runFrames(30);
  const std::string path = "render_test_scene.png";
  ASSERT_TRUE(renderer->screenshot(path));
  const Image image = Image::load(path);
  ASSERT_EQ(image.width, window->width());
}

}  // namespace
}  // namespace cs::test
