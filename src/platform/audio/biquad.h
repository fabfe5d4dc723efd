#pragma once

namespace cs {

/// A second-order IIR filter (the audio-EQ-cookbook shapes), used by the sound synthesiser.
/// Coefficients can be changed between samples for sweeps; the state carries over.
class Biquad {
 public:
  enum class Shape { LowPass, HighPass, BandPass, Peak };

  Biquad() = default;
  /// `frequencyHz` is clamped below Nyquist; `q` > 0; `gainDb` is used by `Peak` only.
  Biquad(Shape shape, float sampleRate, float frequencyHz, float q, float gainDb = 0.0f);
  void set(Shape shape, float sampleRate, float frequencyHz, float q, float gainDb = 0.0f);

  float process(float x) {
    const float y = m_b0 * x + m_z1;
    m_z1 = m_b1 * x - m_a1 * y + m_z2;
    m_z2 = m_b2 * x - m_a2 * y;
    return y;
  }
  void reset() { m_z1 = m_z2 = 0.0f; }

 private:
  float m_b0 = 1.0f, m_b1 = 0.0f, m_b2 = 0.0f, m_a1 = 0.0f, m_a2 = 0.0f;
  float m_z1 = 0.0f, m_z2 = 0.0f;
};

}  // namespace cs
