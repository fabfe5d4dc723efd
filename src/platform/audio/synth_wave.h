#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/biquad.h"

namespace cs {

class Random;

/// A mono sample buffer being built up by the sound synthesiser: tones, noise, filters and
/// envelopes, then normalised into an `AudioClip`. "Circular" operations treat the buffer as a
/// loop (filters run through it twice and keep the second pass, tails wrap to the start), so
/// looping clips come out seamless.
class SynthWave {
 public:
  SynthWave(int sampleRate, double seconds);

  int sampleRate() const { return m_rate; }
  std::size_t size() const { return m_samples.size(); }
  double seconds() const { return static_cast<double>(m_samples.size()) / m_rate; }
  /// Seconds from the start at sample `i`.
  double timeAt(std::size_t i) const { return static_cast<double>(i) / m_rate; }
  float& operator[](std::size_t i) { return m_samples[i]; }
  float operator[](std::size_t i) const { return m_samples[i]; }
  const std::vector<float>& samples() const { return m_samples; }

  /// Adds uniform white noise of amplitude `gain`.
  void addNoise(Random& random, float gain);
  /// Adds a sine of `gain` whose frequency (Hz) may follow time; `phase` in radians.
  void addTone(const std::function<double(double t)>& frequency, float gain, double phase = 0.0);
  /// Adds `other` times `gain`, starting `offsetSeconds` in; with `wrap` the part past the end
  /// continues at the start (for loops), otherwise it is cut.
  void mix(const SynthWave& other, float gain, double offsetSeconds = 0.0, bool wrap = false);

  /// Runs a fixed filter over the buffer.
  void filter(Biquad filter, bool circular);
  /// Runs a filter whose shape `setup` sets from the time (seconds) every `block` samples.
  void sweep(const std::function<void(Biquad&, double t)>& setup, bool circular, int block = 32);
  /// Multiplies every sample by `envelope`(t).
  void shape(const std::function<float(double t)>& envelope);

  void removeDc();
  /// Scales so the largest magnitude is `peak` (a silent buffer stays silent).
  void normalize(float peak);
  /// Linear fade in and out over the given seconds, so one-shots start and end at zero.
  void fade(double inSeconds, double outSeconds);

  std::shared_ptr<const AudioClip> toClip(std::string name) const;

 private:
  int m_rate;
  std::vector<float> m_samples;
};

}  // namespace cs
