/*
 * Keeps voices as plain records in a map keyed by id, so starting, changing or stopping a sound
 * only edits that map, and an id that is not in it is ignored.
 */
#include "platform/audio/silent_audio_backend.h"

namespace cs {

VoiceId SilentAudioBackend::startVoice(const std::shared_ptr<const AudioClip>& clip,
                                       double offsetSeconds, const VoiceParams& params) {
  // Ids count up from 1, which leaves 0 free to mean that nothing was started.
  if (!clip || clip->empty()) return 0;
  const VoiceId id = m_nextId++;
  m_voices[id] = Voice{clip, params, offsetSeconds, false};
  return id;
}

void SilentAudioBackend::updateVoice(VoiceId voice, const VoiceParams& params) {
  if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.params = params;
}

void SilentAudioBackend::setVoicePaused(VoiceId voice, bool paused) {
  if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.paused = paused;
}

void SilentAudioBackend::seekVoice(VoiceId voice, double offsetSeconds) {
  if (auto it = m_voices.find(voice); it != m_voices.end())
    it->second.offsetSeconds = offsetSeconds;
}

void SilentAudioBackend::stopVoice(VoiceId voice) {
  m_voices.erase(voice);
}

// The pointer leads into the map, so it must not be kept past `stopVoice` for the same id.
const SilentAudioBackend::Voice* SilentAudioBackend::voice(VoiceId id) const {
  auto it = m_voices.find(id);
  return it == m_voices.end() ? nullptr : &it->second;
}

}  // namespace cs
