#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace cs {

AudioListener::~AudioListener() {
  if (m_system) m_system->removeListener(*this);
}

AudioSystem* AudioListener::system() {
  if (!m_system && !destroyed()) {
    m_system = engine().service<AudioSystem>();
    // A volume or pause set before the system existed is handed over, not lost; otherwise the
    // system's own values stand (a new scene's listener must not reset the volume setting).
    if (m_system && m_volumeSet) m_system->setMasterVolume(m_volume);
    if (m_system && m_pauseSet) m_system->setPaused(m_paused);
  }
  return m_system;
}

float AudioListener::volume() const {
  return m_system ? m_system->masterVolume() : m_volume;
}

void AudioListener::setVolume(float volume) {
  if (!std::isfinite(volume)) return;
  m_volume = std::clamp(volume, 0.0f, 1.0f);
  m_volumeSet = true;
  if (m_system) m_system->setMasterVolume(m_volume);
}

bool AudioListener::pause() const {
  return m_system ? m_system->paused() : m_paused;
}

void AudioListener::setPause(bool paused) {
  m_paused = paused;
  m_pauseSet = true;
  if (m_system) m_system->setPaused(paused);
}

void AudioListener::onEnable() {
  if (AudioSystem* s = system()) s->addListener(*this);
}

void AudioListener::onDisable() {
  if (m_system) m_system->removeListener(*this);
}

void AudioListener::onDestroy() {
  if (m_system) m_system->removeListener(*this);
  m_system = nullptr;
}

}  // namespace cs
