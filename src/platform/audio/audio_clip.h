#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace cs {

/// A mono sound held in memory as 32-bit float PCM, -1..1. Clips are immutable once made and are
/// shared (`std::shared_ptr<const AudioClip>`) by the sources that play them and by `Resources`.
/// Stereo material is not supported: every game sound is a point in the world or a plain 2D
/// sound, and both want one channel.
class AudioClip {
 public:
  /// Takes `samples` as they are; `sampleRate` in Hz (a rate <= 0 makes an empty clip).
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  /// Converts signed 16-bit PCM (-32768..32767) to the float form.
  static std::shared_ptr<const AudioClip> fromPcm16(std::string name, int sampleRate,
                                                    std::span<const int16_t> samples);
  static std::shared_ptr<const AudioClip> fromFloat(std::string name, int sampleRate,
                                                    std::vector<float> samples);

  const std::string& name() const { return m_name; }
  /// Hz.
  int sampleRate() const { return m_sampleRate; }
  std::size_t sampleCount() const { return m_samples.size(); }
  /// Seconds at pitch 1.
  double lengthSeconds() const;
  bool empty() const { return m_samples.empty(); }
  const std::vector<float>& samples() const { return m_samples; }
  /// Samples clamped to -1..1 and scaled to signed 16-bit, rounded to nearest.
  std::vector<int16_t> toPcm16() const;
  /// Unique per clip for the life of the process; backends key their device buffers by it.
  uint64_t id() const { return m_id; }

 private:
  std::string m_name;
  int m_sampleRate;
  std::vector<float> m_samples;
  uint64_t m_id;
};

}  // namespace cs
