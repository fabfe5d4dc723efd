#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace cs {

/// Identifies one playing voice of a backend; 0 means "no voice" (the backend had none free).
using VoiceId = uint32_t;

/// What a backend needs to render one voice. Distance attenuation and the 2D/3D blend are
/// already folded into `gain` and `direction` by the audio system, so a backend only pans.
struct VoiceParams {
  float gain = 1.0f;   ///< linear, 0..1 (the master volume is applied separately)
  float pitch = 1.0f;  ///< playback-rate factor, already clamped to the source's range
  bool loop = false;
  /// Unit vector from the listener towards the sound in listener space (+X right, +Y up,
  /// -Z ahead); (0, 0, -1) is a centred, non-positional sound.
  Vec3 direction{0.0f, 0.0f, -1.0f};
};

/// The output side of the audio system. The system keeps every source's play state, time and
/// loop itself, so game logic behaves the same whichever backend renders (or does not render)
/// the sound; a backend only starts, updates and stops voices.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Short human-readable name for the log ("OpenAL", "silent").
  virtual const char* name() const = 0;
  /// True when nothing is ever heard.
  virtual bool silent() const = 0;

  /// Starts `clip` at `offsetSeconds` into it. Returns 0 when no voice could be started; the
  /// caller keeps its own playback going regardless.
  virtual VoiceId startVoice(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                             const VoiceParams& params) = 0;
  virtual void updateVoice(VoiceId voice, const VoiceParams& params) = 0;
  virtual void setVoicePaused(VoiceId voice, bool paused) = 0;
  /// Moves the play position of a voice, seconds into its clip.
  virtual void seekVoice(VoiceId voice, double offsetSeconds) = 0;
  /// Stops and frees the voice; unknown ids (and 0) are ignored.
  virtual void stopVoice(VoiceId voice) = 0;
  /// Number of voices started and not yet stopped.
  virtual int activeVoices() const = 0;

  /// Overall output gain 0..1 (the game's volume setting times any mute).
  virtual void setMasterGain(float gain) = 0;
  /// Once per frame after all voices are updated: housekeeping such as freeing device buffers
  /// of clips nobody holds any more.
  virtual void endFrame() {}
};

}  // namespace cs
