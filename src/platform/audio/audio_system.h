#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_spatial.h"
#include "platform/core/engine.h"

namespace cs {

class AudioListener;
class AudioSource;

/// Where the sound goes.
enum class AudioOutput {
  /// The system's sound card through OpenAL; falls back to `Silent` when none opens.
  Device,
  /// Nothing is heard (headless runs, tests); play state and time still run.
  Silent,
};

struct AudioSystemDesc {
  AudioOutput output = AudioOutput::Device;
  std::string deviceName{};         ///< empty: the system default
  float openTimeoutSeconds = 3.0f;  ///< longest wait for the device before going silent
  int maxVoices = 64;               ///< sounds heard at once; more are tracked but unheard
};

/// The engine's audio service. Sources and listeners find it as `engine.service<AudioSystem>()`;
/// each frame, after rendering, it advances every source by the frame's real time, places them
/// relative to the active listener and hands the result to its backend (OpenAL or silent).
///
/// Install it with `engine.setService<AudioSystem>(&audio)` and `engine.addSubsystem(audio)`.
/// It may die before or after the engine's objects: dying first, it silences the sources, which
/// keep their state without a backend.
class AudioSystem : public EngineSubsystem {
 public:
  /// Opens the output the description asks for; logs one line naming the backend in use.
  explicit AudioSystem(const AudioSystemDesc& desc = {});
  /// Uses the given backend (a loopback OpenAL device in tests). Null means silent.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& backend() { return *m_backend; }
  const char* backendName() const { return m_backend->name(); }
  bool silent() const { return m_backend->silent(); }

  /// Volume of everything heard, 0..1: the game's audio volume setting. Survives listeners and
  /// scene loads.
  float masterVolume() const { return m_masterVolume; }
  void setMasterVolume(float volume);
  /// While paused every source holds still unless it ignores the pause.
  bool paused() const { return m_paused; }
  void setPaused(bool paused);

  /// Where the active listener stood at the last update (origin, facing +Z, without one).
  const ListenerPose& listenerPose() const { return m_listenerPose; }
  /// The listener in use: the most recently enabled active one, or null.
  AudioListener* activeListener() const;
  int sourceCount() const { return static_cast<int>(m_sources.size()); }

  void endFrame(Engine& engine) override;
  /// One update by `realSeconds` of wall time (what `endFrame` does with the frame's unscaled
  /// delta).
  void update(float realSeconds);

 private:
  friend class AudioListener;
  friend class AudioSource;
  void addSource(AudioSource& source);
  void removeSource(AudioSource& source);
  void addListener(AudioListener& listener);
  void removeListener(AudioListener& listener);
  void refreshListenerPose();

  std::unique_ptr<AudioBackend> m_backend;
  std::vector<AudioSource*> m_sources;
  std::vector<AudioListener*> m_listeners;  ///< enabling order, latest last
  ListenerPose m_listenerPose;
  float m_masterVolume = 1.0f;
  bool m_paused = false;
};

}  // namespace cs
