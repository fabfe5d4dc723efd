#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class Button;
class FilledSprite;
class Label;
class Widget;

/// The sponsored clip on screen, with the game paused behind it (time scale 0, put back as it
/// was when the clip ends): a card that slides, pulses and sweeps its colours for
/// `durationSeconds` of real time, a countdown, and a close button ("CloseClip"). At the end it
/// removes itself and calls `onWatched` once; the close button (pointer, or keyboard and gamepad
/// focus) removes it without calling.
class SponsoredClipView : public Component {
 public:
  /// Builds the clip's canvas as a root object that survives scene loads.
  static SponsoredClipView& create(Engine& engine, float durationSeconds,
                                   std::function<void()> onWatched);

  float durationSeconds() const { return m_duration; }
  float elapsedSeconds() const { return m_elapsed; }
  /// Closes the clip now, without the reward.
  void close();

  void update() override;

 private:
  void finish();
  void animate();

  float m_duration = 5.0f;
  float m_elapsed = 0.0f;
  bool m_done = false;
  float m_savedTimeScale = 1.0f;
  std::function<void()> m_onWatched;
  Ref<Label> m_countdown;
  Ref<FilledSprite> m_ring;
  Ref<Widget> m_card;
  Ref<Widget> m_stripe;
  Ref<Label> m_tagline;
};

}  // namespace cs
