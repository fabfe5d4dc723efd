#pragma once

#include <chrono>
#include <functional>
#include <utility>

#include "platform/core/engine.h"

namespace cs {

/// Runs the engine without a window at a fixed frame time, so a test, a bot or a script sees
/// the same world on every run.
class HeadlessLoop {
 public:
  static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

  explicit HeadlessLoop(Engine& engine, float frameSeconds = kDefaultFrameSeconds)
      : m_engine(engine), m_frameSeconds(frameSeconds) {}

  /// Called after every frame with the wall seconds it took.
  using FrameListener = std::function<void(double wallSeconds)>;
  void setFrameListener(FrameListener listener) { m_listener = std::move(listener); }

  /// Runs `frames` frames, or fewer when the game asks to quit. Returns the frames run.
  long run(long frames) {
    long done = 0;
    while (done < frames && !m_engine.quitRequested()) {
      const auto start = std::chrono::steady_clock::now();
      m_engine.frame(m_frameSeconds);
      ++done;
      if (m_listener)
        m_listener(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return done;
  }
  float frameSeconds() const { return m_frameSeconds; }

 private:
  Engine& m_engine;
  float m_frameSeconds;
  FrameListener m_listener;
};

}  // namespace cs
