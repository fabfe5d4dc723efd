#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/tween.h"

namespace cs {

/// How a preset tween repeats.
enum class UiTweenLoop {
  Once,      ///< from the start value to the end value, then stops there
  Loop,      ///< again and again from the start (a spinning ring)
  PingPong,  ///< to the end and back, forever (a pulsing glow)
};

/// A preset animation placed on a UI object by its scene builder, with its end points set there
/// and replayed by the game (`enableAndRestartTween`): fade, move, scale, turn or recolour. A tween
/// does nothing until played; `restart` puts the value back to `from` at once and plays from the
/// beginning, even when it was midway. Runs in real time by default, so menus animate while the
/// game is paused.
class UiTween : public Component {
 public:
  float duration = 0.3f;  ///< seconds of one pass
  float delay = 0.0f;     ///< seconds before the first pass, holding the start value
  Ease ease = Ease::CubicOut;
  UiTweenLoop loop = UiTweenLoop::Once;
  /// Restart every time the component becomes enabled (its object shown).
  bool playOnEnable = false;
  bool ignoreTimeScale = true;
  /// Called once when a `Once` tween reaches its end.
  std::function<void()> onFinished;

  /// Back to the start value and playing from the beginning (delay included).
  void restart();
  /// Puts the start value back and stops.
  void resetToBeginning();
  /// Stops where it is.
  void stop() { m_playing = false; }
  bool playing() const { return m_playing; }
  /// Progress of the current pass, 0..1 before easing.
  float progress() const { return m_progress; }

  void onEnable() override;
  void update() override;

 protected:
  /// Applies the value at eased progress `t` (0 = from, 1 = to; eases may overshoot slightly).
  virtual void sample(float t) = 0;

 private:
  float m_elapsed = 0.0f;
  float m_progress = 0.0f;
  bool m_playing = false;
};

}  // namespace cs
