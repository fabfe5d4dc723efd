#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_spatial.h"
#include "platform/core/component.h"

namespace cs {

class AudioSystem;

/// Settings of a new `AudioSource`; every field can also be changed later.
struct AudioSourceDesc {
  std::shared_ptr<const AudioClip> clip{};
  float volume = 1.0f;  ///< 0..1
  float pitch = 1.0f;   ///< playback-rate factor, `AudioSource::kMinPitch`..`kMaxPitch`
  bool loop = false;
  /// Plays the clip each time the source becomes active and enabled.
  bool playOnAwake = false;
  bool mute = false;
  /// Keeps playing while the audio system is paused (UI sounds on a pause menu).
  bool ignoreListenerPause = false;
  /// 0: a 2D sound, centred and not attenuated; 1: a 3D sound at the object's position.
  float spatialBlend = 0.0f;
  float minDistance = 1.0f;    ///< m; full volume this close
  float maxDistance = 500.0f;  ///< m; attenuation stops changing beyond this
  AudioRolloff rolloff = AudioRolloff::Logarithmic;
};

/// Plays clips from its object. One main clip (play, pause, stop, loop, seek) plus any number of
/// fire-and-forget one-shots on top. Play state and time are kept here and advanced by the
/// `AudioSystem` service in real time (pitch speeds them up), so a silent run sees the same
/// `isPlaying` and `time` as one with a sound card. Without an `AudioSystem` service the state
/// is kept but time does not advance.
///
/// Disabling the source, deactivating or destroying its object stops everything it plays.
class AudioSource : public Component {
 public:
  static constexpr float kMinPitch = 0.05f;
  static constexpr float kMaxPitch = 4.0f;

  AudioSource() = default;
  explicit AudioSource(AudioSourceDesc desc);
  ~AudioSource() override;

  const std::shared_ptr<const AudioClip>& clip() const { return m_desc.clip; }
  /// A different clip stops the main clip (one-shots go on).
  void setClip(std::shared_ptr<const AudioClip> clip);
  float volume() const { return m_desc.volume; }
  /// Clamped to 0..1; a non-finite value is ignored.
  void setVolume(float volume);
  float pitch() const { return m_desc.pitch; }
  /// Clamped to `kMinPitch`..`kMaxPitch`; a non-finite value is ignored.
  void setPitch(float pitch);
  bool loop() const { return m_desc.loop; }
  void setLoop(bool loop) { m_desc.loop = loop; }
  bool mute() const { return m_desc.mute; }
  void setMute(bool mute) { m_desc.mute = mute; }
  bool playOnAwake() const { return m_desc.playOnAwake; }
  void setPlayOnAwake(bool play) { m_desc.playOnAwake = play; }
  bool ignoreListenerPause() const { return m_desc.ignoreListenerPause; }
  void setIgnoreListenerPause(bool ignore) { m_desc.ignoreListenerPause = ignore; }
  float spatialBlend() const { return m_desc.spatialBlend; }
  /// Clamped to 0..1.
  void setSpatialBlend(float blend);
  float minDistance() const { return m_desc.minDistance; }
  float maxDistance() const { return m_desc.maxDistance; }
  /// Metres; the minimum is kept above 0 and the maximum at or above the minimum.
  void setDistances(float minDistance, float maxDistance);
  AudioRolloff rolloff() const { return m_desc.rolloff; }
  void setRolloff(AudioRolloff rolloff) { m_desc.rolloff = rolloff; }

  /// Plays the clip from its beginning (restarting it when already playing) and lifts a pause.
  /// Does nothing without a clip or while the source is not active and enabled.
  void play();
  /// Stops the main clip and every one-shot.
  void stop();
  /// Holds the main clip and the one-shots where they are.
  void pause();
  void unPause();
  /// The main clip is playing and not paused.
  bool isPlaying() const { return m_playing && !m_paused; }
  bool isPaused() const { return m_paused; }
  /// Seconds into the main clip (0 when stopped).
  double time() const { return m_playing ? m_main.time : 0.0; }
  /// Seeks the main clip, clamped into the clip.
  void setTime(double seconds);

  /// Plays `clip` once on top of whatever plays, at `volumeScale` (0..1) times the volume; it
  /// follows the source's pitch, position and pause. Ignored while not active and enabled.
  void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  /// One-shots still sounding.
  int oneShotCount() const { return static_cast<int>(m_oneShots.size()); }
  /// Volume of the main clip as last handed to the output: volume, mute and distance applied,
  /// master volume not.
  float effectiveGain() const { return m_effectiveGain; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class AudioSystem;
  struct Playback {
    std::shared_ptr<const AudioClip> clip;
    double time = 0.0;  ///< seconds into the clip
    float volumeScale = 1.0f;
    VoiceId voice = 0;
  };

  /// Registers with the engine's audio system if it has not yet; the system, or null.
  AudioSystem* system();
  /// Called by the system once per frame: advances time by `realSeconds`, ends finished clips
  /// and sends the current gain, pitch and direction to the backend.
  void advance(double realSeconds);
  /// The system is going away: forget voices and the system without touching either.
  void detachFromSystem();
  bool frozen() const;
  VoiceParams paramsFor(const Playback& playback, bool looping);
  void startVoice(Playback& playback, bool looping);
  void stopPlayback(Playback& playback);
  void syncPause();
  /// True when the playback ran off its end.
  static bool step(Playback& playback, double seconds, bool looping);

  AudioSourceDesc m_desc;
  AudioSystem* m_system = nullptr;
  Playback m_main;
  std::vector<Playback> m_oneShots;
  bool m_playing = false;
  bool m_paused = false;
  bool m_voicesPaused = false;  ///< the pause state last told to the backend
  float m_effectiveGain = 0.0f;
};

}  // namespace cs
