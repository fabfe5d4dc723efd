#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/image.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace cs::test {

/// A real window, engine and renderer; skips the test when there is no display.
class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    WindowDesc desc;
    desc.title = "Countersteer render test";
    window = Window::create(desc, &error);
    if (!window) GTEST_SKIP() << "no display: " << error;
    engine = std::make_unique<Engine>();
    renderer = std::make_unique<Renderer>(*engine, *window);
    ASSERT_TRUE(renderer->ready());
    engine->addSubsystem(*renderer);
  }
  void TearDown() override {
    if (engine && renderer) engine->removeSubsystem(*renderer);
    // Scene objects may hold render targets; they go before the renderer and the window.
    if (engine) engine->clear();
    renderer.reset();
    engine.reset();
    window.reset();
  }
  void runFrames(int count) {
    for (int i = 0; i < count; ++i) engine->frame(1.0f / 60.0f);
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Renderer> renderer;
};

/// Mean colour of a square patch (0..1 per channel), clamped to the image.
struct Rgb {
  float r = 0, g = 0, b = 0;
  float value() const { return std::max({r, g, b}); }
  float luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};
Rgb meanColor(const Image& image, int cx, int cy, int radius);

}  // namespace cs::test
