#pragma once

#include <memory>

namespace cs {

class AudioClip;
class Resources;

/// The menu music, synthesised: a short rising intro and a seamless four-bar loop (bass, chords,
/// a plucked lead and light percussion at 112 beats per minute), mono at 44.1 kHz.
class MenuMusic {
 public:
  MenuMusic() = delete;
  static std::shared_ptr<const AudioClip> intro();
  static std::shared_ptr<const AudioClip> loop();
  /// Registers both as "Music/MenuIntro" and "Music/MenuLoop", made on first load.
  static void registerAll(Resources& resources);
};

}  // namespace cs
