#pragma once

#include "platform/core/component.h"

namespace cs {

class AudioSystem;

/// The ears of the scene, usually on the main camera: 3D sounds are placed relative to its
/// object's position and facing (+Z ahead, +Y up). With several active listeners the most
/// recently enabled one is used.
class AudioListener : public Component {
 public:
  /// The overall volume 0..1 (the audio system's master volume; kept there, so it outlives this
  /// listener). Without an audio system it is remembered here.
  float volume() const;
  void setVolume(float volume);
  /// Pauses every source that does not ignore the pause (the audio system's pause).
  bool pause() const;
  void setPause(bool paused);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  ~AudioListener() override;

 private:
  friend class AudioSystem;
  AudioSystem* system();
  AudioSystem* m_system = nullptr;
  float m_volume = 1.0f;
  bool m_paused = false;
  bool m_volumeSet = false;  ///< set before an audio system was found
  bool m_pauseSet = false;
};

}  // namespace cs
