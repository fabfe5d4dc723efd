/*
 * Owns the backend and drives it once per frame: it refreshes the listener pose, advances each
 * registered source against that pose, then sends the master gain and ends the backend's frame.
 * Sources and listeners are held as plain pointers without ownership, so they must be withdrawn
 * before they die, and the destructor clears their pointers back. Both constructors fall back to
 * the silent backend, so the code can use m_backend without checks.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/open_al_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace cs {

namespace {

std::unique_ptr<AudioBackend> openBackend(const AudioSystemDesc& desc) {
  if (desc.output == AudioOutput::Silent) {
    Log::info("Audio: silent backend (no sound output requested)");
    return std::make_unique<SilentAudioBackend>();
  }
  std::string error;
  if (auto device =
          OpenAlBackend::open(desc.deviceName, desc.openTimeoutSeconds, desc.maxVoices, &error)) {
    Log::info("Audio: OpenAL backend on device \"" + device->deviceName() + "\"");
    return device;
  }
  Log::warning("Audio: " + error + "; using the silent backend");
  return std::make_unique<SilentAudioBackend>();
}

}  // namespace

AudioSystem::AudioSystem(const AudioSystemDesc& desc) : m_backend(openBackend(desc)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : m_backend(backend ? std::move(backend) : std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  // Sources and listeners may outlive us (the engine clears its objects later): leave them
  // holding their state and no pointer back here.
  for (AudioSource* source : m_sources) {
    // Voices are stopped directly rather than through the source's stop(), which would also wipe
    // the play state it should keep. This has to precede detachFromSystem(), which zeroes the ids.
    if (m_backend) {
      if (source->m_main.voice) m_backend->stopVoice(source->m_main.voice);
      for (const auto& shot : source->m_oneShots)
        if (shot.voice) m_backend->stopVoice(shot.voice);
    }
    source->detachFromSystem();
  }
  for (AudioListener* listener : m_listeners) listener->m_system = nullptr;
}

void AudioSystem::setMasterVolume(float volume) {
  if (std::isfinite(volume)) m_masterVolume = std::clamp(volume, 0.0f, 1.0f);
}

// Only sets the flag; each source picks it up in its next advance() through syncPause().
void AudioSystem::setPaused(bool paused) {
  m_paused = paused;
}

AudioListener* AudioSystem::activeListener() const {
  for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it)
    if ((*it)->isActiveAndEnabled()) return *it;
  return nullptr;
}

// Without an active listener the last pose is kept, so sounds do not jump when a listener is
// switched off.
void AudioSystem::refreshListenerPose() {
  if (AudioListener* listener = activeListener()) {
    const Transform& t = listener->transform();
    m_listenerPose = ListenerPose{t.position(), t.forward(), t.up()};
  }
}

void AudioSystem::endFrame(Engine& engine) {
  update(engine.time().unscaledDelta());
}

void AudioSystem::update(float realSeconds) {
  // Comes first so that sources are placed relative to this frame's listener.
  refreshListenerPose();
  // Negative and non-finite deltas count as 0, so clip time never runs backwards.
  const double seconds = std::isfinite(realSeconds) ? std::max(realSeconds, 0.0f) : 0.0;
  // By index: the list is only ever changed by enabling and destroying, which cannot happen in
  // here, but a source that stops must not invalidate the walk either way.
  for (std::size_t i = 0; i < m_sources.size(); ++i) m_sources[i]->advance(seconds);
  m_backend->setMasterGain(m_masterVolume);
  m_backend->endFrame();
}

void AudioSystem::addSource(AudioSource& source) {
  // A duplicate entry would advance the source twice per frame.
  if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end())
    m_sources.push_back(&source);
}

void AudioSystem::removeSource(AudioSource& source) {
  m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), &source), m_sources.end());
}

void AudioSystem::addListener(AudioListener& listener) {
  // Removing first moves a listener that is enabled again to the end, making it the newest. The
  // pose is refreshed at once so that sounds started before the next update are placed correctly.
  removeListener(listener);
  m_listeners.push_back(&listener);
  refreshListenerPose();
}

void AudioSystem::removeListener(AudioListener& listener) {
  m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), &listener),
                    m_listeners.end());
}

}  // namespace cs
