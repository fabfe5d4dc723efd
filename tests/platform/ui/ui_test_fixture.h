#pragma once

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"
#include "platform/ui/ui_system.h"

namespace cs {

/// An engine with a UI system and one empty canvas, all headless. Design point (x, y) of the
/// canvas is window pixel (640 + x, 360 - y) at the default 1280x720 window.
struct UiWorld {
  UiWorld() : ui(engine), build(engine) {
    engine.setService(&ui);
    engine.addSubsystem(ui);
    canvas = &build.canvas("Canvas");
  }
  ~UiWorld() { engine.removeSubsystem(ui); }
  UiWorld(const UiWorld&) = delete;
  UiWorld& operator=(const UiWorld&) = delete;

  GameObject& root() { return canvas->gameObject(); }
  static Vec2 window(Vec2 design) { return {640.0f + design.x, 360.0f - design.y}; }
  void tap(Vec2 windowPoint, int id = 0) {
    ui.pointerDown(id, windowPoint);
    ui.pointerUp(id, windowPoint);
  }
  /// Runs `seconds` of frames at 60 per second.
  void run(float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) engine.frame(1.0f / 60.0f);
  }

  Engine engine;
  UiSystem ui;
  UiBuilder build;
  UiCanvas* canvas = nullptr;
};

class UiFixture : public ::testing::Test, public UiWorld {};

inline void expectRectNear(const UiRect& actual, const UiRect& expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
  EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
  EXPECT_NEAR(actual.max.x, expected.max.x, tolerance);
  EXPECT_NEAR(actual.max.y, expected.max.y, tolerance);
}

}  // namespace cs
