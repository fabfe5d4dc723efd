#pragma once

#include <map>

#include "platform/audio/audio_backend.h"

namespace cs {

/// A backend that renders nothing but remembers every voice and its last parameters, used when
/// the game runs headless or no audio device opens. Tests read it to see what would be heard.
class SilentAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    double offsetSeconds = 0.0;  ///< where it was started or last sought to
    bool paused = false;
  };

  const char* name() const override { return "silent"; }
  bool silent() const override { return true; }

  VoiceId startVoice(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                     const VoiceParams& params) override;
  void updateVoice(VoiceId voice, const VoiceParams& params) override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void seekVoice(VoiceId voice, double offsetSeconds) override;
  void stopVoice(VoiceId voice) override;
  int activeVoices() const override { return static_cast<int>(m_voices.size()); }
  void setMasterGain(float gain) override { m_masterGain = gain; }

  /// The voice, or null when it is not playing.
  const Voice* voice(VoiceId id) const;
  const std::map<VoiceId, Voice>& voices() const { return m_voices; }
  float masterGain() const { return m_masterGain; }

 private:
  std::map<VoiceId, Voice> m_voices;
  VoiceId m_nextId = 1;
  float m_masterGain = 1.0f;
};

}  // namespace cs
