#include "render_fixture.h"

#include <SDL2/SDL.h>

#include "demo/render_test_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"

namespace cs::test {

Rgb meanColor(const Image& image, int cx, int cy, int radius) {
  Rgb sum;
  int n = 0;
  for (int y = std::max(cy - radius, 0); y <= std::min(cy + radius, image.height - 1); ++y) {
    for (int x = std::max(cx - radius, 0); x <= std::min(cx + radius, image.width - 1); ++x) {
      const uint8_t* p =
          &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
      sum.r += float(p[0]) / 255.0f;
      sum.g += float(p[1]) / 255.0f;
      sum.b += float(p[2]) / 255.0f;
      ++n;
    }
  }
  if (n > 0) {
    sum.r /= float(n);
    sum.g /= float(n);
    sum.b /= float(n);
  }
  return sum;
}

Vec2 project(const Camera& camera, const Vec3& world, int width, int height) {
  const Vec4 clip =
      camera.projection(float(width) / float(height)) * camera.view() * Vec4(world, 1.0f);
  if (clip.w <= 0.0f) return Vec2(-1.0f);
  const Vec2 ndc = Vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * float(width), (0.5f - ndc.y * 0.5f) * float(height)};
}

Vec3 carShadowSample(Engine& engine, const Camera& camera, int width, int height) {
  const Vec3 toSun = -engine.find("Sun")->getComponent<Light>()->direction();
  const Transform& car = engine.find("Car")->transform();
  // Of the two front top corners, the one whose shadow lands farther right in the picture is
  // clear of the car itself.
  Vec3 best(0.0f);
  float rightmost = -1.0f;
  for (const float x : {0.85f, -0.85f}) {
    const Vec3 corner = car.transformPoint(Vec3(x, 0.85f, 2.0f));
    const Vec3 onGround = corner - toSun * (corner.y / toSun.y);
    const Vec3 midway = (onGround + Vec3(corner.x, 0.0f, corner.z)) * 0.5f;
    const float px = project(camera, midway, width, height).x;
    if (px > rightmost) {
      rightmost = px;
      best = midway;
    }
  }
  return best;
}

void RenderFixture::SetUp() {
  std::string error;
  WindowDesc desc;
  desc.title = "Countersteer render test";
  window = Window::create(desc, &error);
  if (!window) GTEST_SKIP() << "no display: " << error;
  // One extra reference to the video system and the GL library for the whole program: the
  // display connection and the driver then stay loaded when the last window closes, and what
  // they keep until exit is attributed to them (see leak_suppressions.cpp).
  static const bool driverPinned =
      SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)driverPinned;
  engine = std::make_unique<Engine>();
  renderer = std::make_unique<Renderer>(*engine, *window);
  ASSERT_TRUE(renderer->ready());
  engine->addSubsystem(*renderer);
}

void RenderFixture::TearDown() {
  if (engine && renderer) engine->removeSubsystem(*renderer);
  // Scene objects may hold render targets; they go before the renderer and the window.
  if (engine) engine->clear();
  renderer.reset();
  engine.reset();
  window.reset();
}

void RenderTestSceneFixture::SetUp() {
  RenderFixture::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  registerRenderTestScene(engine->scenes());
  ASSERT_TRUE(engine->scenes().loadNow("RenderTest"));
  GameObject* eye = engine->find("Main Camera");
  camera = eye ? eye->getComponent<Camera>() : nullptr;
  ASSERT_NE(camera, nullptr);
}

Rgb RenderTestSceneFixture::at(const Image& image, const Vec3& world, int radius) const {
  const Vec2 p = project(*camera, world, image.width, image.height);
  return meanColor(image, int(p.x), int(p.y), radius);
}

Vec3 RenderTestSceneFixture::carFlank() const {
  const Transform& body = engine->find("Car/Body")->transform();
  Vec3 side = body.right();
  if (glm::dot(side, camera->transform().position() - body.position()) < 0.0f) side = -side;
  return body.position() + side * 0.9f + Vec3(0.0f, 0.1f, 0.0f);
}

}  // namespace cs::test
