#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/image.h"
#include "platform/core/math.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace cs {
class Camera;
}

namespace cs::test {

/// Mean colour of a square patch, 0..1 per channel.
struct Rgb {
  float r = 0, g = 0, b = 0;
  float value() const { return std::max({r, g, b}); }
  float luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};
/// Mean over the (2 radius + 1)² pixels around (cx, cy), clamped to the image.
Rgb meanColor(const Image& image, int cx, int cy, int radius);
/// Where a world point lands in a picture of `width` × `height` taken by `camera` (pixels, top
/// left origin); x < 0 when it is behind the camera.
Vec2 project(const Camera& camera, const Vec3& world, int width, int height);

/// In "RenderTest": a ground point well inside the car's sun shadow and in view, beside the
/// car's nose (halfway between the shadow of a front top corner and the ground under it).
Vec3 carShadowSample(Engine& engine, const Camera& camera, int width, int height);

/// A real window, engine and renderer; skips the test when there is no display.
class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void runFrames(int count) {
    for (int i = 0; i < count; ++i) engine->frame(1.0f / 60.0f);
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Renderer> renderer;
};

/// The renderer's showcase scene "RenderTest" loaded in the window, its camera at hand.
class RenderTestSceneFixture : public RenderFixture {
 protected:
  void SetUp() override;
  /// Mean colour around where a world point lands in `image`.
  Rgb at(const Image& image, const Vec3& world, int radius = 3) const;
  /// A point on the car's flank that faces the camera, a little above its middle.
  Vec3 carFlank() const;

  Camera* camera = nullptr;
};

}  // namespace cs::test
