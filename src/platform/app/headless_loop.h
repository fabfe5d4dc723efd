#pragma once

#include "platform/core/engine.h"

namespace cs {

/// Runs the engine without a window at a fixed frame time, so a test, a bot or a script sees
/// the same world on every run.
class HeadlessLoop {
 public:
  static constexpr float kDefaultFrameSeconds = 1.0f / 60.0f;

  explicit HeadlessLoop(Engine& engine, float frameSeconds = kDefaultFrameSeconds)
      : m_engine(engine), m_frameSeconds(frameSeconds) {}

  /// Runs `frames` frames, or fewer when the game asks to quit. Returns the frames run.
  long run(long frames) {
    long done = 0;
    while (done < frames && !m_engine.quitRequested()) {
      m_engine.frame(m_frameSeconds);
      ++done;
    }
    return done;
  }
  float frameSeconds() const { return m_frameSeconds; }

 private:
  Engine& m_engine;
  float m_frameSeconds;
};

}  // namespace cs
