#include <algorithm>
#include <cmath>

#include "platform/audio/synth_clips.h"
#include "platform/audio/synth_wave.h"
#include "platform/core/math.h"
#include "platform/core/random.h"

namespace cs {

namespace {

constexpr int kRate = SynthClips::kSampleRate;
constexpr auto kBand = Biquad::Shape::BandPass;
constexpr auto kLow = Biquad::Shape::LowPass;
constexpr auto kHigh = Biquad::Shape::HighPass;
constexpr auto kPeak = Biquad::Shape::Peak;

double sine(double hz, double t) {
  return std::sin(2.0 * kPi * hz * t);
}

/// White noise already band-limited by `filterShape`, as a loop or not.
SynthWave noiseBand(uint64_t seed, double seconds, Biquad::Shape filterShape, float hz, float q,
                    bool loop) {
  Random random(seed);
  SynthWave wave(kRate, seconds);
  wave.addNoise(random, 1.0f);
  wave.filter(Biquad(filterShape, kRate, hz, q), loop);
  wave.normalize(1.0f);
  return wave;
}

}  // namespace

std::shared_ptr<const AudioClip> SynthClips::engineLoop() {
  // One second holds exactly 50 firings of 882 samples, and every tail wraps round the loop,
  // so the seam is as smooth as any firing-to-firing join.
  constexpr double kLoop = 1.0;
  const int firings = static_cast<int>(kEngineFiringHz * kLoop);
  Random random(0xE461E);
  SynthWave wave(kRate, kLoop);
  // Four cylinders that do not quite match give the idle its lope (a rhythm at a quarter of
  // the firing rate) without hiding the firing note.
  const float cylinderGain[4] = {1.0f, 0.86f, 0.95f, 0.8f};
  for (int k = 0; k < firings; ++k) {
    const double start = k / double(kEngineFiringHz) + random.range(-0.00005f, 0.00005f);
    const float amplitude = cylinderGain[k % 4] * random.range(0.93f, 1.07f);
    SynthWave pulse(kRate, 0.03);
    for (std::size_t i = 0; i < pulse.size(); ++i) {
      const double t = pulse.timeAt(i);
      // A pressure kick (0.3 ms rise, 2 ms fall) rings the exhaust pipe at about 95 Hz and
      // its first overtone near 240 Hz.
      const double kick = (1.0 - std::exp(-t / 0.0003)) * std::exp(-t / 0.002);
      const double ring = std::exp(-t / 0.006) * (0.35 * sine(95.0, t) + 0.15 * sine(240.0, t));
      pulse[i] = static_cast<float>(amplitude * (kick + ring));
    }
    wave.mix(pulse, 1.0f, start, true);
  }
  // Combustion roughness: noise that bursts with each firing.
  Random noise(0xE461F);
  SynthWave rough(kRate, kLoop);
  rough.addNoise(noise, 0.22f);
  const double period = 1.0 / kEngineFiringHz;
  rough.shape(
      [&](double t) { return static_cast<float>(std::exp(-std::fmod(t, period) / 0.004)); });
  wave.mix(rough, 1.0f);
  wave.filter(Biquad(kHigh, kRate, 35.0f, 0.7f), true);
  wave.filter(Biquad(kPeak, kRate, 110.0f, 1.2f, 5.0f), true);   // block and sump body
  wave.filter(Biquad(kPeak, kRate, 380.0f, 2.0f, 4.0f), true);   // exhaust formant
  wave.filter(Biquad(kPeak, kRate, 1250.0f, 1.5f, 2.0f), true);  // intake rasp
  wave.filter(Biquad(kLow, kRate, 3200.0f, 0.7f), true);
  wave.removeDc();
  wave.normalize(0.85f);
  return wave.toClip("EngineLoop");
}

std::shared_ptr<const AudioClip> SynthClips::tyreSkid() {
  constexpr double kLoop = 1.0;
  // The squeal's pitch wanders with 3 and 7 cycles per loop, so the wander repeats seamlessly.
  const auto squealHz = [](double t) {
    return 1050.0 * (1.0 + 0.035 * sine(3.0, t) + 0.02 * std::sin(2.0 * kPi * 7.0 * t + 1.0));
  };
  Random random(0x5C1D);
  SynthWave source(kRate, kLoop);
  source.addNoise(random, 1.0f);
  SynthWave squeal = source;
  squeal.sweep([&](Biquad& f, double t) { f.set(kBand, kRate, float(squealHz(t)), 30.0f); }, true);
  squeal.normalize(1.0f);
  SynthWave overtone = source;
  overtone.sweep([&](Biquad& f, double t) { f.set(kBand, kRate, float(2.0 * squealHz(t)), 30.0f); },
                 true);
  overtone.normalize(1.0f);
  SynthWave scrub = source;
  scrub.filter(Biquad(kHigh, kRate, 1800.0f, 0.7f), true);
  scrub.filter(Biquad(kLow, kRate, 6000.0f, 0.7f), true);
  scrub.normalize(1.0f);
  SynthWave wave(kRate, kLoop);
  wave.mix(squeal, 1.0f);
  wave.mix(overtone, 0.4f);
  wave.mix(scrub, 0.15f);
  wave.shape([](double t) { return static_cast<float>(0.85 + 0.15 * sine(5.0, t)); });
  wave.removeDc();
  wave.normalize(0.8f);
  return wave.toClip("TyreSkid");
}

std::shared_ptr<const AudioClip> SynthClips::nitroHiss() {
  constexpr double kLoop = 1.0;
  Random random(0x4175);
  SynthWave wave(kRate, kLoop);
  wave.addNoise(random, 1.0f);
  wave.filter(Biquad(kHigh, kRate, 2200.0f, 0.7f), true);
  wave.filter(Biquad(kPeak, kRate, 6000.0f, 1.0f, 4.0f), true);
  wave.filter(Biquad(kLow, kRate, 11000.0f, 0.7f), true);
  wave.shape([](double t) { return static_cast<float>(1.0 + 0.1 * sine(13.0, t)); });
  wave.removeDc();
  wave.normalize(0.6f);
  return wave.toClip("NitroHiss");
}

std::shared_ptr<const AudioClip> SynthClips::turboSpool() {
  constexpr double kLoop = 1.0;
  SynthWave wave(kRate, kLoop);
  // Whole-hertz tones and a 2 Hz vibrato complete whole cycles in the loop.
  wave.addTone([](double t) { return 4600.0 + 30.0 * sine(2.0, t); }, 1.0f);
  wave.addTone([](double t) { return 9200.0 + 60.0 * sine(2.0, t); }, 0.25f);
  wave.mix(noiseBand(0x7B0, kLoop, kBand, 3000.0f, 1.2f, true), 0.3f);
  wave.removeDc();
  wave.normalize(0.45f);
  return wave.toClip("TurboSpool");
}

std::shared_ptr<const AudioClip> SynthClips::offroadGravel() {
  constexpr double kLoop = 1.0;
  SynthWave wave(kRate, kLoop);
  wave.mix(noiseBand(0x64A7, kLoop, kLow, 400.0f, 0.7f, true), 0.6f);
  // Stones: short bright ticks at random places, wrapping round the loop.
  Random random(0x64A8);
  for (int i = 0; i < 140; ++i) {
    SynthWave tick(kRate, 0.004);
    tick.addNoise(random, 1.0f);
    tick.shape([](double t) { return static_cast<float>(std::exp(-t / 0.0008)); });
    tick.filter(Biquad(kBand, kRate, random.range(1500.0f, 3500.0f), 1.5f), false);
    wave.mix(tick, random.range(0.3f, 1.0f), random.range(0.0f, float(kLoop)), true);
  }
  wave.removeDc();
  wave.normalize(0.75f);
  return wave.toClip("OffroadGravel");
}

std::shared_ptr<const AudioClip> SynthClips::turboBlowOff(int variant) {
  struct Style {
    double seconds;
    float startHz, endHz;
    bool flutter;  ///< compressor surge: the valve chatters as it closes
  };
  static constexpr Style kStyles[kBlowOffVariants] = {{0.75, 3800.0f, 900.0f, false},
                                                      {0.9, 3200.0f, 700.0f, true},
                                                      {0.65, 4500.0f, 1200.0f, false}};
  const int v = std::clamp(variant, 0, kBlowOffVariants - 1);
  const Style& s = kStyles[v];
  Random random(0xB10 + static_cast<uint64_t>(v));
  SynthWave wave(kRate, s.seconds);
  wave.addNoise(random, 1.0f);
  wave.sweep(
      [&](Biquad& f, double t) {
        f.set(kBand, kRate, float(s.endHz + (s.startHz - s.endHz) * std::exp(-t / 0.2)), 2.2f);
      },
      false);
  wave.normalize(1.0f);
  wave.addTone(
      [&](double t) { return 1.8 * (s.endHz + (s.startHz - s.endHz) * std::exp(-t / 0.15)); },
      0.06f);
  // Full blast while the valve is wide open, then the tail as the pressure runs out.
  const double hold = 0.2 * s.seconds;
  const double decay = 0.25 * s.seconds;
  wave.shape([&](double t) {
    float g = t < 0.008 ? float(t / 0.008) : t < hold ? 1.0f : float(std::exp(-(t - hold) / decay));
    if (s.flutter && t > 0.1) g *= float(1.0 - 0.45 * (0.5 + 0.5 * sine(22.0, t)));
    return g;
  });
  wave.removeDc();
  wave.fade(0.002, 0.05);
  wave.normalize(0.8f);
  return wave.toClip("TurboBlowOff" + std::to_string(v));
}

std::shared_ptr<const AudioClip> SynthClips::crashImpact() {
  constexpr double kLength = 0.7;
  SynthWave wave(kRate, kLength);
  // The thump drops from 100 Hz to 40 Hz as the body's panels settle.
  SynthWave thump(kRate, kLength);
  thump.addTone([](double t) { return 40.0 + 60.0 * std::exp(-t / 0.05); }, 1.0f);
  thump.shape([](double t) { return static_cast<float>(std::exp(-t / 0.12)); });
  wave.mix(thump, 1.0f);
  SynthWave crunch = noiseBand(0xC4A5, kLength, kLow, 1800.0f, 0.7f, false);
  crunch.shape([](double t) { return static_cast<float>(std::exp(-t / 0.05)); });
  wave.mix(crunch, 0.6f);
  SynthWave ring(kRate, kLength);
  for (double hz : {310.0, 527.0, 842.0, 1290.0}) ring.addTone([hz](double) { return hz; }, 0.15f);
  ring.shape([](double t) { return static_cast<float>(std::exp(-t / 0.18)); });
  wave.mix(ring, 1.0f);
  wave.removeDc();
  wave.fade(0.001, 0.05);
  wave.normalize(0.85f);
  return wave.toClip("CrashImpact");
}

}  // namespace cs
