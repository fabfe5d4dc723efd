#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace cs {

/// Plays voices through an OpenAL Soft device. Each voice is one OpenAL source in listener-
/// relative mode with OpenAL's own distance model switched off: the audio system has already
/// computed the gain, so OpenAL only pans and resamples. Clips are uploaded once as 16-bit mono
/// buffers and freed when no clip holder and no voice needs them any more.
class OpenAlBackend final : public AudioBackend {
 public:
  /// Opens an output device (empty name: the system default) and a context on it. Gives up after
  /// `timeoutSeconds` when the device does not answer, so a broken sound server can never hang
  /// the game; returns null with the reason in `error` on any failure.
  static std::unique_ptr<OpenAlBackend> open(const std::string& deviceName, float timeoutSeconds,
                                             int maxVoices, std::string* error = nullptr);
  /// A device that renders into memory on request (`renderLoopback`), with no sound card: the
  /// same code path as real output, for tests and offline rendering. Stereo float at `sampleRate`.
  static std::unique_ptr<OpenAlBackend> openLoopback(int sampleRate, int maxVoices,
                                                     std::string* error = nullptr);
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  const char* name() const override { return "OpenAL"; }
  bool silent() const override { return false; }
  /// The device's name as OpenAL reports it.
  const std::string& deviceName() const { return m_deviceName; }

  VoiceId startVoice(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                     const VoiceParams& params) override;
  void updateVoice(VoiceId voice, const VoiceParams& params) override;
  void setVoicePaused(VoiceId voice, bool paused) override;
  void seekVoice(VoiceId voice, double offsetSeconds) override;
  void stopVoice(VoiceId voice) override;
  int activeVoices() const override { return static_cast<int>(m_voices.size()); }
  void setMasterGain(float gain) override;
  void endFrame() override;

  /// Loopback devices only: mixes `frames` stereo frames (interleaved left, right) into `out`.
  void renderLoopback(float* out, int frames);
  /// Device buffers currently held (one per distinct clip still in use).
  int bufferCount() const { return static_cast<int>(m_buffers.size()); }

 private:
  /// `device` and `context` are the OpenAL handles, kept untyped so this header stays free of
  /// OpenAL's own headers.
  OpenAlBackend(void* device, void* context, bool loopback, int maxVoices);
  bool makeCurrent() const;
  unsigned acquireSource();
  unsigned bufferFor(const std::shared_ptr<const AudioClip>& clip);
  void applyParams(unsigned source, const VoiceParams& params);

  struct Voice {
    unsigned source = 0;
    uint64_t clipId = 0;
  };
  struct Buffer {
    unsigned buffer = 0;
    std::weak_ptr<const AudioClip> clip;
    int voices = 0;
  };

  void* m_device = nullptr;   ///< ALCdevice*
  void* m_context = nullptr;  ///< ALCcontext*
  bool m_loopback = false;
  int m_maxVoices = 0;
  bool m_warnedNoVoice = false;
  std::string m_deviceName;
  std::vector<unsigned> m_freeSources;
  int m_sourcesMade = 0;
  std::map<VoiceId, Voice> m_voices;
  std::map<uint64_t, Buffer> m_buffers;
  VoiceId m_nextId = 1;
};

}  // namespace cs
