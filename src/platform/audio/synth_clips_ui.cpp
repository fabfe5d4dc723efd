/*
 * Synthesises interface, event and crash-voice sounds from sine tones and filtered noise. Local
 * helpers build a bell, a noise tick, a beep and a glide; the public methods either call one
 * helper with their own numbers or layer several waves into one. Envelopes are applied to a layer
 * before it is mixed, and normalising comes last, so the peak level chosen there holds for the
 * finished clip. The noise uses fixed seeds, so a repeated call gives the same samples.
 */
#include <algorithm>
#include <array>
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

double sine(double hz, double t) {
  return std::sin(2.0 * kPi * hz * t);
}

/// A struck bell: slightly inharmonic partials, the higher ones dying first.
SynthWave bell(double hz, double seconds) {
  struct Partial {
    double ratio;
    float gain;
    double decay;
  };
  // `decay` is the time in seconds to fall to about 37%. After 0.1 s the 5.4 partial is down to
  // that, while the fundamental still stands at 82%.
  static constexpr Partial kPartials[] = {
      {1.0, 1.0f, 0.5}, {2.0, 0.35f, 0.3}, {2.76, 0.5f, 0.22}, {5.4, 0.2f, 0.1}};
  SynthWave wave(kRate, seconds);
  for (const Partial& p : kPartials) {
    // Each partial gets a wave of its own because `shape` acts on the whole wave, and the decays
    // differ.
    SynthWave partial(kRate, seconds);
    partial.addTone([&](double) { return hz * p.ratio; }, p.gain);
    partial.shape([&](double t) { return static_cast<float>(std::exp(-t / p.decay)); });
    wave.mix(partial, 1.0f);
  }
  return wave;
}

/// A short burst of band-passed noise: clicks, shutters, coin ticks.
SynthWave tick(uint64_t seed, double decaySeconds, float hz) {
  Random random(seed);
  // Six decay times bring the envelope down to about 0.25%, so the burst can end there without a
  // fade. A decay of 0.0015 s gives a 9 ms tick.
  SynthWave wave(kRate, decaySeconds * 6.0);
  wave.addNoise(random, 1.0f);
  wave.filter(Biquad(kBand, kRate, hz, 1.2f), false);
  wave.shape([=](double t) { return static_cast<float>(std::exp(-t / decaySeconds)); });
  return wave;
}

/// A beep with a little odd-harmonic edge so it cuts through engine noise.
std::shared_ptr<const AudioClip> beep(const char* name, double hz, double seconds, double release) {
  SynthWave wave(kRate, seconds);
  wave.addTone([=](double) { return hz; }, 1.0f);
  wave.addTone([=](double) { return hz * 3.0; }, 0.18f);
  wave.addTone([=](double) { return hz * 5.0; }, 0.06f);
  wave.fade(0.005, release);
  wave.normalize(0.5f);
  return wave.toClip(name);
}

/// A smooth glide between two pitches with a gentle vibrato and an airy layer.
std::shared_ptr<const AudioClip> glide(const char* name, double fromHz, double toHz, double seconds,
                                       uint64_t seed) {
  const auto pitch = [=](double t) {
    // The clamp holds the glide at `toHz` should `t` pass the end.
    const double u = std::clamp(t / seconds, 0.0, 1.0);
    // Interpolating by ratio makes equal times cover equal musical intervals: from 180 to 720 Hz
    // the midpoint is 360 Hz, one octave from either end. Both pitches must be above zero.
    return fromHz * std::pow(toHz / fromHz, u) * (1.0 + 0.01 * sine(6.0, t));
  };
  SynthWave wave(kRate, seconds);
  wave.addTone(pitch, 1.0f);
  // Slightly off the octave, so the two tones keep drifting in phase instead of fusing into one.
  wave.addTone([&](double t) { return pitch(t) * 2.01; }, 0.3f);
  Random random(seed);
  SynthWave air(kRate, seconds);
  air.addNoise(random, 1.0f);
  air.sweep([&](Biquad& f, double t) { f.set(kBand, kRate, float(pitch(t) * 3.0), 2.0f); }, false);
  // Levelled before mixing, so that the 0.2 below does not depend on how much noise the filter let
  // through.
  air.normalize(1.0f);
  wave.mix(air, 0.2f);
  // This swell runs from 0.6 up to 1 and back, never reaching zero, so the fade that follows is
  // what silences the ends.
  wave.shape([=](double t) { return static_cast<float>(0.6 + 0.4 * std::sin(kPi * t / seconds)); });
  wave.fade(0.02, 0.12);
  wave.normalize(0.7f);
  return wave.toClip(name);
}

}  // namespace

std::shared_ptr<const AudioClip> SynthClips::uiClick() {
  SynthWave wave(kRate, 0.045);
  SynthWave body(kRate, 0.045);
  body.addTone([](double) { return 2200.0; }, 1.0f);
  body.shape([](double t) { return static_cast<float>(std::exp(-t / 0.006)); });
  SynthWave edge(kRate, 0.045);
  edge.addTone([](double) { return 4400.0; }, 0.3f);
  // Half the decay time of the body, so the click starts bright and settles on the lower tone.
  edge.shape([](double t) { return static_cast<float>(std::exp(-t / 0.003)); });
  wave.mix(body, 1.0f);
  wave.mix(edge, 1.0f);
  wave.mix(tick(0xC11C, 0.0015, 5000.0f), 0.4f);
  wave.fade(0.0005, 0.01);
  wave.normalize(0.7f);
  return wave.toClip("UiClick");
}

std::shared_ptr<const AudioClip> SynthClips::whoosh() {
  constexpr double kLength = 0.6;
  Random random(0x3005);
  SynthWave wave(kRate, kLength);
  wave.addNoise(random, 1.0f);
  wave.sweep(
      [](Biquad& f, double t) {
        const double rise = std::sin(kPi * t / kLength);
        // The band's centre climbs from 350 Hz to 2950 Hz at 0.3 s and returns.
        f.set(kBand, kRate, float(350.0 + 2600.0 * rise * rise), 1.4f);
      },
      false);
  // Swells faster than it fades, like something passing close by.
  wave.shape([](double t) {
    const double u = t / kLength;
    // Both branches equal 1 at u = 0.4 (0.24 s), so the envelope has no step where they meet.
    return static_cast<float>(u < 0.4 ? std::sin(kPi * 0.5 * u / 0.4)
                                      : std::cos(kPi * 0.5 * (u - 0.4) / 0.6));
  });
  wave.fade(0.005, 0.02);
  wave.normalize(0.65f);
  return wave.toClip("Whoosh");
}

std::shared_ptr<const AudioClip> SynthClips::cashChime() {
  constexpr double kLength = 1.1;
  SynthWave wave(kRate, kLength);
  wave.mix(tick(0xCA54, 0.004, 6000.0f), 0.5f);
  // G6 then C7: a rising fourth reads as a gain.
  wave.mix(bell(1568.0, kLength), 1.0f, 0.02);
  wave.mix(bell(2093.0, kLength), 0.9f, 0.14);
  Random random(0xCA55);
  for (int i = 0; i < 6; ++i)
    wave.mix(tick(0xCA56 + static_cast<uint64_t>(i), 0.002, random.range(4000.0f, 8000.0f)),
             random.range(0.1f, 0.25f), random.range(0.05f, 0.3f));
  // The second bell is struck at 0.14 s and its fundamental is still at about 15% when the clip
  // ends, so without this fade the cut would click.
  wave.fade(0.001, 0.08);
  wave.normalize(0.75f);
  return wave.toClip("CashChime");
}

std::shared_ptr<const AudioClip> SynthClips::countdownBeep() {
  return beep("CountdownBeep", 880.0, 0.2, 0.04);
}

std::shared_ptr<const AudioClip> SynthClips::countdownGoBeep() {
  return beep("CountdownGo", 1760.0, 0.75, 0.3);
}

std::shared_ptr<const AudioClip> SynthClips::speedCaptured() {
  constexpr double kLength = 0.9;
  SynthWave wave(kRate, kLength);
  // Shutter: the blind opens, then closes 70 ms later.
  wave.mix(tick(0x5BED, 0.006, 3000.0f), 0.8f, 0.0);
  wave.mix(tick(0x5BEE, 0.006, 2400.0f), 0.7f, 0.07);
  wave.mix(bell(1318.5, kLength), 0.8f, 0.12);  // E6
  wave.mix(bell(1975.5, kLength), 0.8f, 0.24);  // B6
  wave.fade(0.001, 0.08);
  wave.normalize(0.75f);
  return wave.toClip("SpeedCaptured");
}

std::shared_ptr<const AudioClip> SynthClips::gravityUp() {
  return glide("GravityUp", 180.0, 720.0, 0.87, 0x6A1);
}

std::shared_ptr<const AudioClip> SynthClips::gravityDown() {
  return glide("GravityDown", 720.0, 150.0, 0.8, 0x6A2);
}

std::shared_ptr<const AudioClip> SynthClips::gravityHum() {
  // In a 1 s loop a tone meets its own start only at a whole number of hertz; 110.5 Hz would
  // arrive half a cycle out.
  constexpr double kLoop = 1.0;
  SynthWave wave(kRate, kLoop);
  // 110 and 111 Hz beat once a second: a slow breathing that repeats exactly with the loop.
  for (auto [hz, gain] : std::array<std::pair<double, float>, 4>{
           {{110.0, 1.0f}, {111.0, 0.8f}, {165.0, 0.45f}, {220.0, 0.3f}}})
    wave.addTone([hz = hz](double) { return hz; }, gain);
  Random random(0x6A3);
  SynthWave air(kRate, kLoop);
  air.addNoise(random, 1.0f);
  // Filtered as a loop, so the noise also runs on across the seam.
  air.filter(Biquad(kLow, kRate, 500.0f, 0.7f), true);
  air.normalize(1.0f);
  wave.mix(air, 0.15f);
  // No fade here, as it would leave a dip at every repeat.
  wave.removeDc();
  wave.normalize(0.5f);
  return wave.toClip("GravityHum");
}

std::shared_ptr<const AudioClip> SynthClips::crashVoice(int variant) {
  struct Voice {
    double startHz, endHz, seconds;
    float formants[3];  ///< Hz: "oh", "uh", "ah"
  };
  static constexpr Voice kVoices[kCrashVoiceVariants] = {
      {150.0, 95.0, 0.38, {450.0f, 800.0f, 2830.0f}},
      {180.0, 120.0, 0.32, {640.0f, 1190.0f, 2390.0f}},
      {130.0, 85.0, 0.45, {730.0f, 1090.0f, 2440.0f}}};
  // Keeps the table index in range: -1 plays variant 0 and 7 plays variant 2.
  const int v = std::clamp(variant, 0, kCrashVoiceVariants - 1);
  const Voice& voice = kVoices[v];
  const auto pitch = [&](double t) {
    return voice.startHz + (voice.endHz - voice.startHz) * std::min(t / voice.seconds, 1.0);
  };
  // Glottal source: a band-limited sawtooth that glides down, plus breath.
  SynthWave source(kRate, voice.seconds);
  // Harmonics at 1/n strength add up to a sawtooth. The limit is tested at the starting pitch, the
  // highest of the glide, so 150 Hz gets 26 harmonics (3900 Hz) and they only move down from
  // there.
  for (int n = 1; n * voice.startHz < 4000.0; ++n)
    source.addTone([&, n](double t) { return pitch(t) * n; }, 1.0f / static_cast<float>(n));
  Random random(0xF0CE + static_cast<uint64_t>(v));
  source.addNoise(random, 0.15f);
  SynthWave wave(kRate, voice.seconds);
  const float gains[3] = {1.0f, 0.5f, 0.25f};
  const float bandwidths[3] = {80.0f, 90.0f, 120.0f};
  for (int f = 0; f < 3; ++f) {
    // The formants work side by side, each on a fresh copy of the source; chained band-passes
    // would remove one another's bands.
    SynthWave formant = source;
    // Q is centre over bandwidth, so 450 Hz with a width of 80 Hz gives about 5.6.
    formant.filter(Biquad(kBand, kRate, voice.formants[f], voice.formants[f] / bandwidths[f]),
                   false);
    wave.mix(formant, gains[f]);
  }
  wave.filter(Biquad(kHigh, kRate, 70.0f, 0.7f), false);
  wave.shape([&](double t) {
    // A 20 ms attack, then a decay scaled to the voice's length, which leaves about 7% at the end
    // for the fade to remove.
    return static_cast<float>(t < 0.02 ? t / 0.02 : std::exp(-(t - 0.02) / (voice.seconds * 0.35)));
  });
  // No fade-in is needed because the attack already starts from zero.
  wave.fade(0.0, 0.04);
  wave.normalize(0.8f);
  return wave.toClip("CrashVoice" + std::to_string(v));
}

}  // namespace cs
