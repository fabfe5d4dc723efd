#pragma once

#include <cmath>
#include <complex>
#include <numeric>
#include <vector>

// Measurements on synthesised and rendered sound for the audio tests: levels, single-frequency
// power and whole spectra.
namespace cs::test {

inline double rms(const std::vector<float>& x, std::size_t begin = 0, std::size_t end = SIZE_MAX) {
  end = std::min(end, x.size());
  if (end <= begin) return 0.0;
  double sum = 0.0;
  for (std::size_t i = begin; i < end; ++i) sum += double(x[i]) * x[i];
  return std::sqrt(sum / double(end - begin));
}

inline double peak(const std::vector<float>& x) {
  double p = 0.0;
  for (float s : x) p = std::max(p, double(std::abs(s)));
  return p;
}

inline double mean(const std::vector<float>& x) {
  return x.empty() ? 0.0 : std::accumulate(x.begin(), x.end(), 0.0) / double(x.size());
}

/// Power of the frequency `hz` over the whole signal (Goertzel), normalised by length.
inline double powerAt(const std::vector<float>& x, double hz, int sampleRate) {
  const double w = 2.0 * M_PI * hz / sampleRate;
  const double coeff = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (float v : x) {
    const double s0 = v + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double p = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  return p / (double(x.size()) * x.size());
}

/// Averaged power spectrum over Hann-windowed blocks of `n` (a power of two); bin k is
/// k * sampleRate / n Hz.
inline std::vector<double> powerSpectrum(const std::vector<float>& x, std::size_t n = 4096) {
  std::vector<double> out(n / 2, 0.0);
  int blocks = 0;
  for (std::size_t start = 0; start + n <= x.size(); start += n / 2, ++blocks) {
    std::vector<std::complex<double>> a(n);
    for (std::size_t i = 0; i < n; ++i)
      a[i] = x[start + i] * (0.5 - 0.5 * std::cos(2.0 * M_PI * double(i) / double(n)));
    for (std::size_t i = 1, j = 0; i < n; ++i) {  // bit reversal
      std::size_t bit = n >> 1;
      for (; j & bit; bit >>= 1) j ^= bit;
      j ^= bit;
      if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
      const std::complex<double> wl = std::polar(1.0, -2.0 * M_PI / double(len));
      for (std::size_t i = 0; i < n; i += len) {
        std::complex<double> w = 1.0;
        for (std::size_t k = 0; k < len / 2; ++k, w *= wl) {
          const auto u = a[i + k], v = a[i + k + len / 2] * w;
          a[i + k] = u + v;
          a[i + k + len / 2] = u - v;
        }
      }
    }
    for (std::size_t k = 0; k < n / 2; ++k) out[k] += std::norm(a[k]);
  }
  if (blocks > 0)
    for (double& p : out) p /= blocks;
  return out;
}

/// Power-weighted mean frequency, Hz.
inline double spectralCentroid(const std::vector<float>& x, int sampleRate, std::size_t n = 4096) {
  const auto spectrum = powerSpectrum(x, n);
  double weighted = 0.0, total = 0.0;
  for (std::size_t k = 1; k < spectrum.size(); ++k) {
    weighted += spectrum[k] * double(k) * sampleRate / double(n);
    total += spectrum[k];
  }
  return total > 0.0 ? weighted / total : 0.0;
}

/// Frequency (Hz) of the strongest bin above `minHz`.
inline double dominantFrequency(const std::vector<float>& x, int sampleRate, double minHz = 20.0,
                                std::size_t n = 4096) {
  const auto spectrum = powerSpectrum(x, n);
  std::size_t best = 1;
  for (std::size_t k = 1; k < spectrum.size(); ++k)
    if (double(k) * sampleRate / double(n) >= minHz && spectrum[k] > spectrum[best]) best = k;
  return double(best) * sampleRate / double(n);
}

/// How much worse a linear predictor does across a loop's seam than anywhere inside the loop:
/// the largest prediction error over the first `order` samples (predicted from the loop's end)
/// divided by the largest error elsewhere. A seamless loop stays at or below 1; a cut tone or a
/// level jump stands out, because the predictor is fitted to the loop's own sound.
inline double seamPredictionRatio(const std::vector<float>& x, int order = 8) {
  const std::size_t n = x.size();
  if (n <= std::size_t(order) * 4) return 0.0;
  std::vector<double> r(order + 1, 0.0);
  for (int k = 0; k <= order; ++k)
    for (std::size_t i = std::size_t(k); i < n; ++i) r[k] += double(x[i]) * x[i - k];
  // Levinson-Durbin: predictor a[1..order] with x[i] ~ sum a[k] x[i-k].
  std::vector<double> a(order + 1, 0.0), prev;
  double error = r[0] > 0.0 ? r[0] : 1.0;
  for (int m = 1; m <= order; ++m) {
    double acc = r[m];
    for (int k = 1; k < m; ++k) acc -= a[k] * r[m - k];
    const double reflection = acc / error;
    prev = a;
    a[m] = reflection;
    for (int k = 1; k < m; ++k) a[k] = prev[k] - reflection * prev[m - k];
    error *= (1.0 - reflection * reflection);
    if (error <= 0.0) break;
  }
  const auto residual = [&](std::size_t i) {
    double predicted = 0.0;
    for (int k = 1; k <= order; ++k) predicted += a[k] * x[(i + n - std::size_t(k)) % n];
    return std::abs(double(x[i]) - predicted);
  };
  double seam = 0.0, inside = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    double& worst = i < std::size_t(order) ? seam : inside;
    worst = std::max(worst, residual(i));
  }
  return inside > 0.0 ? seam / inside : 0.0;
}

}  // namespace cs::test
