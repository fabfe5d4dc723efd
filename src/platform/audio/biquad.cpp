/*
 * Derives a filter's coefficients from shape, frequency and Q, then divides them by a0 so that
 * process() need not.
 */
#include "platform/audio/biquad.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace cs {

Biquad::Biquad(Shape shape, float sampleRate, float frequencyHz, float q, float gainDb) {
  set(shape, sampleRate, frequencyHz, q, gainDb);
}

void Biquad::set(Shape shape, float sampleRate, float frequencyHz, float q, float gainDb) {
  // At 48000 Hz the ceiling is 23520 Hz, which keeps w below pi and alpha positive. The sample
  // rate must exceed about 2 Hz for the clamp bounds to be in order.
  const float f = std::clamp(frequencyHz, 1.0f, sampleRate * 0.49f);
  const float w = 2.0f * kPi * f / sampleRate;
  const float cw = std::cos(w);
  const float alpha = std::sin(w) / (2.0f * std::max(q, 0.01f));
  float b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (shape) {
    case Shape::LowPass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Shape::HighPass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Shape::BandPass:  // constant 0 dB peak gain
      b0 = alpha, b1 = 0, b2 = -alpha;
      a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
      break;
    case Shape::Peak: {
      // Divided by 40 because a acts twice, in numerator and denominator: 12 dB gives a of about 2
      // and a peak gain of about 4.
      const float a = std::pow(10.0f, gainDb / 40.0f);
      b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
      a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
      break;
    }
  }
  m_b0 = b0 / a0, m_b1 = b1 / a0, m_b2 = b2 / a0, m_a1 = a1 / a0, m_a2 = a2 / a0;
}

}  // namespace cs
