#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class AudioClip;
class AudioSource;

/// Background music: the intro once, then the loop for ever, started 0.02 s before the intro's
/// end so the two join without a gap. Without an intro the loop starts at once.
class MusicPlayer : public Component {
 public:
  /// Seconds before the intro's end at which the loop starts.
  static constexpr float kLoopLeadSeconds = 0.02f;

  std::shared_ptr<const AudioClip> intro;
  std::shared_ptr<const AudioClip> loop;
  /// The source the music plays on (the component's own object gets one when unset).
  Ref<AudioSource> source;

  void start() override;
  /// Seconds after start at which the loop begins (0 without an intro).
  float loopStartSeconds() const;

 private:
  Routine playLoopAfter(float seconds);
  void playLoop();
  Ref<AudioSource> m_loopSource;
};

}  // namespace cs
