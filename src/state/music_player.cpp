#include "state/music_player.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace cs {

float MusicPlayer::loopStartSeconds() const {
  if (!intro) return 0.0f;
  const float at = static_cast<float>(intro->lengthSeconds()) - kLoopLeadSeconds;
  return at > 0.0f ? at : 0.0f;
}

void MusicPlayer::start() {
  if (!source) {
    source = gameObject().getComponent<AudioSource>();
    if (!source) source = &gameObject().addComponent<AudioSource>();
  }
  if (intro) {
    source->setClip(intro);
    source->setLoop(false);
    source->play();
    startRoutine(playLoopAfter(loopStartSeconds()));
  } else {
    playLoop();
  }
}

Routine MusicPlayer::playLoopAfter(float seconds) {
  // Real time: the music runs on while a menu pauses the game.
  co_await wait_realtime(seconds);
  playLoop();
}

void MusicPlayer::playLoop() {
  if (!loop) return;
  // The loop gets a source of its own, so the intro's last samples are not cut off.
  if (!m_loopSource) m_loopSource = &gameObject().addComponent<AudioSource>();
  m_loopSource->setVolume(source ? source->volume() : 1.0f);
  m_loopSource->setClip(loop);
  m_loopSource->setLoop(true);
  m_loopSource->play();
}

}  // namespace cs
