/*
 * Turns frame time into eased progress and hands it to sample, which derived tweens implement.
 * restart applies the start value and sets the playing flag; without that flag update does
 * nothing.
 */
#include "platform/ui/ui_tween.h"

#include <cmath>

#include "platform/core/engine.h"

namespace cs {

void UiTween::restart() {
  m_elapsed = 0.0f;
  m_progress = 0.0f;
  m_playing = true;
  sample(applyEase(ease, 0.0f));
}

void UiTween::resetToBeginning() {
  restart();
  m_playing = false;
}

void UiTween::onEnable() {
  if (playOnEnable) restart();
}

void UiTween::update() {
  if (!m_playing) return;
  const Time& time = engine().time();
  m_elapsed += ignoreTimeScale ? time.unscaledDelta() : time.delta();
  if (m_elapsed < delay) return;
  // Avoids dividing by zero when the duration is zero or negative.
  const float length = duration > 0.0f ? duration : 1e-6f;
  const float passes = (m_elapsed - delay) / length;
  float t = 0.0f;
  switch (loop) {
    case UiTweenLoop::Once:
      t = passes >= 1.0f ? 1.0f : passes;
      break;
    case UiTweenLoop::Loop:
      t = passes - std::floor(passes);
      break;
    case UiTweenLoop::PingPong: {
      // At 1.25 passes the phase is 1.25 and t is 0.75, on the way back.
      const float phase = std::fmod(passes, 2.0f);
      t = phase <= 1.0f ? phase : 2.0f - phase;
      break;
    }
  }
  m_progress = t;
  sample(applyEase(ease, t));
  if (loop == UiTweenLoop::Once && passes >= 1.0f) {
    // Cleared before the callback, so onFinished may call restart and keep the tween running.
    m_playing = false;
    if (onFinished) onFinished();
  }
}

}  // namespace cs
