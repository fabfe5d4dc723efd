/*
 * Builds immutable mono clips from 16-bit or float samples and converts them back to 16-bit. Both
 * factories end in the one constructor, which settles the sample rate and hands out the id.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace cs {

namespace {
// Ids start at 1, so 0 is never given to a clip. The atomic counter keeps them distinct when clips
// are made on several threads.
uint64_t nextClipId() {
  static std::atomic<uint64_t> counter{0};
  return ++counter;
}
}  // namespace

// A rate of zero or less is stored as 0 and the samples are dropped, so a clip that holds samples
// has a positive rate.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : m_name(std::move(name)),
      m_sampleRate(sampleRate > 0 ? sampleRate : 0),
      m_samples(sampleRate > 0 ? std::move(samples) : std::vector<float>{}),
      m_id(nextClipId()) {}

std::shared_ptr<const AudioClip> AudioClip::fromPcm16(std::string name, int sampleRate,
                                                      std::span<const int16_t> samples) {
  std::vector<float> out(samples.size());
  // Divide by 32768 so that -32768 maps exactly to -1 and nothing exceeds the range.
  std::transform(samples.begin(), samples.end(), out.begin(),
                 [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(out));
}

std::shared_ptr<const AudioClip> AudioClip::fromFloat(std::string name, int sampleRate,
                                                      std::vector<float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, std::move(samples));
}

double AudioClip::lengthSeconds() const {
  // 22050 samples at 44100 Hz give 0.5; the test avoids dividing by a zero rate.
  return m_sampleRate > 0 ? static_cast<double>(m_samples.size()) / m_sampleRate : 0.0;
}

std::vector<int16_t> AudioClip::toPcm16() const {
  std::vector<int16_t> out(m_samples.size());
  std::transform(m_samples.begin(), m_samples.end(), out.begin(), [](float s) {
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps +1 within range: 0.5 becomes 16383.5 and rounds to 16384. A sample of
    // -32768 read by fromPcm16 comes back as -32767.
    return static_cast<int16_t>(std::lround(clamped * 32767.0f));
  });
  return out;
}

}  // namespace cs
