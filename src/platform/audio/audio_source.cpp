/*
 * Tracks what one source plays, a main clip and a list of one-shots, and mirrors it onto backend
 * voices when an audio system is present. Starting a sound looks up the system, computes gain and
 * direction and asks the backend for a voice; after that advance() moves the time, ends finished
 * clips and resends the parameters. A voice id of 0 means the sound is tracked but unheard, so the
 * clock kept here, not the backend, decides when a clip ends.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace cs {

namespace {
const ListenerPose kNoListener{};
}  // namespace

AudioSource::AudioSource(AudioSourceDesc desc) : m_desc(std::move(desc)) {
  // Route the description through the setters so it obeys the same ranges.
  const AudioSourceDesc given = m_desc;
  // The setters skip non-finite values, so these defaults are what remains when the description
  // holds a NaN.
  m_desc.volume = 1.0f;
  m_desc.pitch = 1.0f;
  m_desc.spatialBlend = 0.0f;
  setVolume(given.volume);
  setPitch(given.pitch);
  setSpatialBlend(given.spatialBlend);
  setDistances(given.minDistance, given.maxDistance);
}

// stop() comes first because it needs m_system to reach the voices. After onDestroy() or
// detachFromSystem() the pointer is null and this does nothing.
AudioSource::~AudioSource() {
  if (m_system) {
    stop();
    m_system->removeSource(*this);
  }
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == m_desc.clip) return;
  // m_paused stays as it is, since one-shots may still be held by it; advance() clears it once
  // nothing is left to play.
  if (m_playing) {
    stopPlayback(m_main);
    m_playing = false;
  }
  m_desc.clip = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  if (std::isfinite(volume)) m_desc.volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
  if (std::isfinite(pitch)) m_desc.pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::setSpatialBlend(float blend) {
  if (std::isfinite(blend)) m_desc.spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

// Distances 5 and 2 become 5 and 5; a NaN maximum with a minimum of 800 becomes 800, not 500.
void AudioSource::setDistances(float minDistance, float maxDistance) {
  const float lo = std::isfinite(minDistance) ? std::max(minDistance, 0.01f) : 1.0f;
  const float hi = std::isfinite(maxDistance) ? std::max(maxDistance, lo) : std::max(500.0f, lo);
  m_desc.minDistance = lo;
  m_desc.maxDistance = hi;
}

// Looks again on each call until a service is found, so a source enabled before the service was
// installed joins at its next play. A destroyed source must not register again, or the system
// would keep a pointer to it.
AudioSystem* AudioSource::system() {
  if (!m_system && !destroyed()) {
    m_system = engine().service<AudioSystem>();
    if (m_system) m_system->addSource(*this);
  }
  return m_system;
}

bool AudioSource::frozen() const {
  return m_paused || (m_system && m_system->paused() && !m_desc.ignoreListenerPause);
}

VoiceParams AudioSource::paramsFor(const Playback& playback, bool looping) {
  const ListenerPose& listener = m_system ? m_system->listenerPose() : kNoListener;
  const Vec3 position = transform().position();
  const float blend = m_desc.spatialBlend;
  // Mute only zeroes the gain: time runs on, and unmuting is heard from the current position.
  float gain = m_desc.mute ? 0.0f : m_desc.volume * playback.volumeScale;
  if (blend > 0.0f) {
    const float distance = glm::length(position - listener.position);
    const float attenuation =
        distanceAttenuation(m_desc.rolloff, distance, m_desc.minDistance, m_desc.maxDistance);
    // Mixes between unattenuated and attenuated gain: attenuation 0.25 at blend 0.5 gives a factor
    // of 0.625.
    gain *= 1.0f + (attenuation - 1.0f) * blend;
  }
  VoiceParams params;
  params.gain = gain;
  params.pitch = m_desc.pitch;
  params.loop = looping;
  params.direction = listenerDirection(listener, position, blend);
  return params;
}

void AudioSource::startVoice(Playback& playback, bool looping) {
  if (!m_system) return;
  AudioBackend& backend = m_system->backend();
  const VoiceParams params = paramsFor(playback, looping);
  playback.voice = backend.startVoice(playback.clip, playback.time, params);
  // New voices join the pause state the others are in; syncPause then moves them all together.
  if (playback.voice && m_voicesPaused) backend.setVoicePaused(playback.voice, true);
}

// The reset also releases the clip and clears the voice id, so a second call has no voice to stop.
void AudioSource::stopPlayback(Playback& playback) {
  if (playback.voice && m_system) m_system->backend().stopVoice(playback.voice);
  playback = Playback{};
}

// Tells the backend about changes only. The state is recorded even without a system.
void AudioSource::syncPause() {
  const bool hold = frozen();
  if (hold == m_voicesPaused) return;
  m_voicesPaused = hold;
  if (!m_system) return;
  AudioBackend& backend = m_system->backend();
  if (m_main.voice) backend.setVoicePaused(m_main.voice, hold);
  for (const auto& shot : m_oneShots)
    if (shot.voice) backend.setVoicePaused(shot.voice, hold);
}

void AudioSource::play() {
  if (!isActiveAndEnabled() || !m_desc.clip || m_desc.clip->empty()) return;
  system();
  stopPlayback(m_main);
  m_main.clip = m_desc.clip;
  m_playing = true;
  m_paused = false;
  // After a pause m_voicesPaused is still true here, so the new voice starts held and syncPause()
  // releases it together with the one-shots. If the system is paused, syncPause() leaves it held.
  startVoice(m_main, m_desc.loop);
  syncPause();
  m_effectiveGain = paramsFor(m_main, m_desc.loop).gain;
}

void AudioSource::stop() {
  stopPlayback(m_main);
  for (auto& shot : m_oneShots) stopPlayback(shot);
  m_oneShots.clear();
  m_playing = false;
  m_paused = false;
  m_voicesPaused = false;
  m_effectiveGain = 0.0f;
}

void AudioSource::pause() {
  // Ignored with nothing to hold; otherwise a one-shot started right afterwards would begin
  // paused.
  if (!m_playing && m_oneShots.empty()) return;
  m_paused = true;
  syncPause();
}

void AudioSource::unPause() {
  m_paused = false;
  syncPause();
}

void AudioSource::setTime(double seconds) {
  if (!m_playing || !std::isfinite(seconds)) return;
  // play() sets the clip along with m_playing, so the pointer is valid here.
  const AudioClip& clip = *m_main.clip;
  // The last sample is the latest valid position; "at the end" is not a place to play from.
  const double last = std::max(clip.lengthSeconds() - 1.0 / clip.sampleRate(), 0.0);
  // A 1 s clip at 44100 Hz clamps to about 0.99998 s. A time equal to the length would make the
  // next step() end the clip.
  m_main.time = std::clamp(seconds, 0.0, last);
  if (m_main.voice && m_system) m_system->backend().seekVoice(m_main.voice, m_main.time);
}

// Unlike play(), this does not lift a pause: a one-shot fired while the source is paused waits
// with the others.
void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!isActiveAndEnabled() || !clip || clip->empty()) return;
  system();
  Playback shot;
  shot.clip = std::move(clip);
  shot.volumeScale = std::isfinite(volumeScale) ? std::clamp(volumeScale, 0.0f, 1.0f) : 1.0f;
  startVoice(shot, false);
  m_oneShots.push_back(std::move(shot));
}

// With a 2 s clip at 1.9 s, a step of 0.3 s wraps to 0.2 s when looping and otherwise reports the
// end. fmod also covers steps longer than the whole clip, and the length check keeps it from
// dividing by zero.
bool AudioSource::step(Playback& playback, double seconds, bool looping) {
  const double length = playback.clip->lengthSeconds();
  playback.time += seconds;
  if (playback.time < length) return false;
  if (looping && length > 0.0) {
    playback.time = std::fmod(playback.time, length);
    return false;
  }
  return true;
}

void AudioSource::advance(double realSeconds) {
  if (!isActiveAndEnabled()) {
    if (m_playing || !m_oneShots.empty()) stop();
    return;
  }
  syncPause();
  if (!frozen()) {
    // Pitch scales clip time: 0.1 s of real time at pitch 2 plays 0.2 s of the clip.
    const double played = realSeconds * m_desc.pitch;
    if (m_playing && step(m_main, played, m_desc.loop)) {
      stopPlayback(m_main);
      m_playing = false;
    }
    for (auto it = m_oneShots.begin(); it != m_oneShots.end();) {
      if (step(*it, played, false)) {
        stopPlayback(*it);
        it = m_oneShots.erase(it);
      } else {
        ++it;
      }
    }
  }
  if (!m_playing && m_oneShots.empty()) {
    // Nothing left to hold: a pause does not outlive what it paused.
    m_paused = false;
    m_effectiveGain = 0.0f;
    return;
  }
  // Reached while frozen too, so volume changes and movement during a pause are already in place
  // when the sound resumes.
  AudioBackend* backend = m_system ? &m_system->backend() : nullptr;
  if (m_playing) {
    const VoiceParams params = paramsFor(m_main, m_desc.loop);
    m_effectiveGain = params.gain;
    if (backend && m_main.voice) backend->updateVoice(m_main.voice, params);
  } else {
    m_effectiveGain = 0.0f;
  }
  if (backend)
    for (const auto& shot : m_oneShots)
      if (shot.voice) backend->updateVoice(shot.voice, paramsFor(shot, false));
}

// Play flags and times survive; only the ids go, because the system's destructor has already
// stopped those voices.
void AudioSource::detachFromSystem() {
  m_system = nullptr;
  m_main.voice = 0;
  for (auto& shot : m_oneShots) shot.voice = 0;
}

void AudioSource::onEnable() {
  system();
  if (m_desc.playOnAwake) play();
}

void AudioSource::onDisable() {
  stop();
}

// Voices are stopped while the system is still reachable; clearing the pointer then keeps the
// destructor from doing it all again.
void AudioSource::onDestroy() {
  stop();
  if (m_system) m_system->removeSource(*this);
  m_system = nullptr;
}

}  // namespace cs
