#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace cs {

class Resources;

/// The game's sounds, synthesised rather than shipped. Every function is deterministic (the same
/// samples on every call and machine) and returns a fresh mono clip at `kSampleRate`, peaking
/// below full scale. Looping clips are seamless: their last sample runs into their first like
/// any two neighbours. One-shots start and end at zero, so they never pop.
class SynthClips {
 public:
  static constexpr int kSampleRate = 44100;
  /// The engine loop's firing rate at pitch 1: a four-cylinder at `kEngineRpmAtPitchOne`.
  static constexpr float kEngineFiringHz = 50.0f;
  /// Play the engine loop at pitch = rpm / this to make it follow the engine.
  static constexpr float kEngineRpmAtPitchOne = 1500.0f;
  static constexpr int kBlowOffVariants = 3;
  static constexpr int kCrashVoiceVariants = 3;

  // Car sounds; the first five loop.
  /// A harmonic-rich four-cylinder drone, 1 s loop.
  static std::shared_ptr<const AudioClip> engineLoop();
  /// Tyre squeal: narrow-band noise near 1 kHz with its overtone and rubber scrub, 1 s loop.
  static std::shared_ptr<const AudioClip> tyreSkid();
  /// Nitro injection hiss, high-passed noise with a light flutter, 1 s loop.
  static std::shared_ptr<const AudioClip> nitroHiss();
  /// Turbo whistle with air noise, 1 s loop; its volume should follow the boost.
  static std::shared_ptr<const AudioClip> turboSpool();
  /// Gravel and dirt under the tyres: low rumble with small stone crackles, 1 s loop.
  static std::shared_ptr<const AudioClip> offroadGravel();
  /// A turbo blow-off "pssh" falling in pitch; `variant` 0..kBlowOffVariants-1 (clamped).
  static std::shared_ptr<const AudioClip> turboBlowOff(int variant = 0);
  /// A heavy body impact: thump, crunch and a short metal ring.
  static std::shared_ptr<const AudioClip> crashImpact();

  // Interface and event sounds, all one-shots except `gravityHum`.
  static std::shared_ptr<const AudioClip> uiClick();
  /// A rising and falling air rush, for panels flying in and camera moves.
  static std::shared_ptr<const AudioClip> whoosh();
  /// "Ka-ching": a coin click and two bell strikes, for cash gained or spent.
  static std::shared_ptr<const AudioClip> cashChime();
  /// The "3", "2", "1" beep of a countdown (880 Hz, 0.2 s).
  static std::shared_ptr<const AudioClip> countdownBeep();
  /// The long, higher "go" beep that ends a countdown (1760 Hz, 0.75 s).
  static std::shared_ptr<const AudioClip> countdownGoBeep();
  /// A camera shutter followed by a bright two-note chime: a speed camera caught the car.
  static std::shared_ptr<const AudioClip> speedCaptured();
  /// A rising glide as gravity lets go (0.87 s).
  static std::shared_ptr<const AudioClip> gravityUp();
  /// A falling glide as gravity returns.
  static std::shared_ptr<const AudioClip> gravityDown();
  /// A soft floating drone while gravity is off, 1 s loop.
  static std::shared_ptr<const AudioClip> gravityHum();
  /// A short grunt of the driver in a crash; `variant` 0..kCrashVoiceVariants-1 (clamped).
  static std::shared_ptr<const AudioClip> crashVoice(int variant = 0);

  /// One clip a resource path names.
  struct Entry {
    std::string path;
    bool loops;
    std::shared_ptr<const AudioClip> (*make)();
  };
  /// Every clip with its resource path, in path order.
  static const std::vector<Entry>& catalogue();
  /// Registers every clip of `catalogue` under its path as an `AudioClip`, made on first load.
  static void registerAll(Resources& resources);
};

}  // namespace cs
