#pragma once

namespace cs {

/// The engine clock of the current frame. Game time follows the time scale; real time does not.
class Time {
 public:
  /// The physics step, seconds of game time.
  static constexpr float kFixedDelta = 0.02f;
  /// Longest frame the game clock accepts: a slower frame advances game time by only this much, so
  /// a slow machine sees a slower game instead of a spiral of catch-up steps (5 steps at most).
  static constexpr float kMaxFrameDelta = 0.1f;

  /// Seconds of game time of this frame (the fixed step while inside a fixed step).
  float delta() const {
    return m_inFixedStep ? kFixedDelta * (m_timeScale > 0 ? 1.0f : 0.0f) : m_delta;
  }
  /// Seconds of real time of this frame, unaffected by the time scale (clamped likewise).
  float unscaledDelta() const { return m_unscaledDelta; }
  float fixedDelta() const { return kFixedDelta; }
  /// 1 normally, 0 while the game is paused; any value >= 0.
  float timeScale() const { return m_timeScale; }
  void setTimeScale(float scale) { m_timeScale = scale < 0.0f ? 0.0f : scale; }

  /// Game seconds since start (the time of the current fixed step while inside one).
  double time() const { return m_inFixedStep ? m_fixedTime : m_time; }
  /// Real seconds since start.
  double realtime() const { return m_realtime; }
  /// Game time of the last fixed step.
  double fixedTime() const { return m_fixedTime; }
  /// Fraction of a fixed step that the frame's game time is past the last step, for
  /// interpolating bodies when rendering.
  float fixedAlpha() const { return m_fixedAlpha; }
  long frameCount() const { return m_frameCount; }
  bool inFixedStep() const { return m_inFixedStep; }

 private:
  friend class Engine;
  float m_delta = 0.0f;
  float m_unscaledDelta = 0.0f;
  float m_timeScale = 1.0f;
  double m_time = 0.0;
  double m_realtime = 0.0;
  double m_fixedTime = 0.0;
  double m_accumulator = 0.0;
  float m_fixedAlpha = 0.0f;
  long m_frameCount = 0;
  bool m_inFixedStep = false;
};

}  // namespace cs
