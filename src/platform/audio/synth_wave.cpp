/*
 * Builds a mono sound in a float buffer that each operation changes in place, then hands it on as
 * an audio clip. The constructor fixes the length, and the generators and mixes add into whatever
 * is already there. The filter and envelope steps rewrite the buffer, with time taken as index
 * over rate. Order matters: adding sound after normalize can push past the chosen peak, and
 * filtering after fade can lift the ends off zero.
 */
#include "platform/audio/synth_wave.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/core/math.h"
#include "platform/core/random.h"

namespace cs {

// The rate is at least 1, so the divisions by it hold. The length rounds to the nearest sample:
// 0.26 s at 10 Hz gives 2.6 + 0.5, cut to 3 samples. A negative duration gives an empty buffer.
SynthWave::SynthWave(int sampleRate, double seconds)
    : m_rate(std::max(sampleRate, 1)),
      m_samples(static_cast<std::size_t>(std::max(seconds, 0.0) * std::max(sampleRate, 1) + 0.5),
                0.0f) {}

void SynthWave::addNoise(Random& random, float gain) {
  for (float& s : m_samples) s += (random.value() * 2.0f - 1.0f) * gain;
}

void SynthWave::addTone(const std::function<double(double t)>& frequency, float gain,
                        double phase) {
  // Integrate the frequency so a glide stays continuous; double keeps a long phase exact.
  const double dt = 1.0 / m_rate;
  for (std::size_t i = 0; i < m_samples.size(); ++i) {
    m_samples[i] += gain * static_cast<float>(std::sin(phase));
    // The phase advances after the sample is written, so the first sample is the sine of the
    // starting phase.
    phase += 2.0 * kPi * frequency(timeAt(i)) * dt;
  }
}

void SynthWave::mix(const SynthWave& other, float gain, double offsetSeconds, bool wrap) {
  if (m_samples.empty()) return;
  const auto offset = static_cast<std::ptrdiff_t>(std::llround(offsetSeconds * m_rate));
  const auto n = static_cast<std::ptrdiff_t>(m_samples.size());
  for (std::size_t i = 0; i < other.size(); ++i) {
    std::ptrdiff_t j = offset + static_cast<std::ptrdiff_t>(i);
    if (wrap) {
      // The remainder keeps the sign of j, so a negative one needs n added: with n = 100, -30
      // becomes 70. A source longer than the buffer goes round again and stacks on itself.
      j %= n;
      if (j < 0) j += n;
    } else if (j < 0 || j >= n) {
      continue;
    }
    m_samples[static_cast<std::size_t>(j)] += other[i] * gain;
  }
}

void SynthWave::filter(Biquad filter, bool circular) {
  // A loop has no beginning: one pass through it brings the filter into its steady state for
  // the loop's own signal, and the second pass is then what an endless repeat would produce.
  if (circular)
    for (float s : m_samples) filter.process(s);
  for (float& s : m_samples) s = filter.process(s);
}

void SynthWave::sweep(const std::function<void(Biquad&, double t)>& setup, bool circular,
                      int block) {
  Biquad filter;
  const std::size_t step = static_cast<std::size_t>(std::max(block, 1));
  // Pass 0 only settles the filter's memory and writes nothing, so pass 1 still reads the
  // unfiltered input. Without circular, only pass 1 runs.
  for (int pass = circular ? 0 : 1; pass < 2; ++pass) {
    for (std::size_t i = 0; i < m_samples.size(); ++i) {
      if (i % step == 0) setup(filter, timeAt(i));
      const float y = filter.process(m_samples[i]);
      if (pass == 1) m_samples[i] = y;
    }
  }
}

void SynthWave::shape(const std::function<float(double t)>& envelope) {
  for (std::size_t i = 0; i < m_samples.size(); ++i) m_samples[i] *= envelope(timeAt(i));
}

void SynthWave::removeDc() {
  if (m_samples.empty()) return;
  const double mean = std::accumulate(m_samples.begin(), m_samples.end(), 0.0) / m_samples.size();
  for (float& s : m_samples) s -= static_cast<float>(mean);
}

void SynthWave::normalize(float peak) {
  float largest = 0.0f;
  for (float s : m_samples) largest = std::max(largest, std::abs(s));
  // Silence leaves here, before the division by zero.
  if (largest <= 0.0f) return;
  const float scale = peak / largest;
  for (float& s : m_samples) s *= scale;
}

void SynthWave::fade(double inSeconds, double outSeconds) {
  const double total = seconds();
  shape([&](double t) {
    float g = 1.0f;
    if (inSeconds > 0.0 && t < inSeconds) g = static_cast<float>(t / inSeconds);
    // Measured to the last sample, so the clip's final sample is exactly zero.
    const double toEnd = total - 1.0 / m_rate - t;
    // With 10 samples at 10 Hz and a 0.2 s fade out, t = 0.8 has 0.1 s left and gets gain 0.5, and
    // t = 0.9 gets 0. Where both fades overlap, their gains multiply.
    if (outSeconds > 0.0 && toEnd < outSeconds)
      g *= static_cast<float>(std::max(toEnd, 0.0) / outSeconds);
    return g;
  });
}

std::shared_ptr<const AudioClip> SynthWave::toClip(std::string name) const {
  return AudioClip::fromFloat(std::move(name), m_rate, m_samples);
}

}  // namespace cs
