/*
 * Synthesises two menu sounds from noise, tones, filters and decay envelopes, and registers them
 * under resource names. Each sound is built in a wave buffer, shaped, brought to a set level and
 * turned into a clip. The random seeds are fixed, so a sound comes out the same each time it is
 * built.
 */
#include "garage/customization_sounds.h"

#include <cmath>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/biquad.h"
#include "platform/audio/synth_wave.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"

namespace cs {
namespace {

constexpr int kRate = 22050;

/// Two puffs of an aerosol: band-limited noise that swells and dies, its centre rising a little
/// as the can's pressure settles, with a soft valve click at the start of each puff.
std::shared_ptr<AudioClip> paintSpray() {
  SynthWave wave(kRate, 0.9);
  Random random(0x5BA7u);
  // The second puff starts just as the first 0.42 s one ends, and finishes at 0.84 s, inside the
  // 0.9 s buffer. Both draw on one random stream, so their noise differs.
  for (const double start : {0.0, 0.42}) {
    SynthWave puff(kRate, 0.42);
    puff.addNoise(random, 1.0f);
    puff.sweep(
        [](Biquad& f, double t) {
          f.set(Biquad::Shape::BandPass, float(kRate), float(4200.0 + 2600.0 * t), 0.7f);
        },
        false);
    puff.filter(Biquad(Biquad::Shape::HighPass, float(kRate), 1800.0f, 0.7f), false);
    puff.shape([](double t) {
      // The puff swells over 40 ms, holds until 80 ms, then decays to about 0.43 by its end.
      const double attack = std::min(1.0, t / 0.04);
      return float(attack * std::exp(-2.5 * std::max(0.0, t - 0.08)));
    });
    SynthWave click(kRate, 0.02);
    click.addNoise(random, 1.0f);
    click.shape([](double t) { return float(std::exp(-t / 0.003)); });
    wave.mix(puff, 1.0f, start);
    wave.mix(click, 0.5f, start);
  }
  wave.removeDc();
  wave.fade(0.002, 0.08);
  // Levelling comes last because removing the offset and fading both change the peaks.
  wave.normalize(0.5f);
  return std::const_pointer_cast<AudioClip>(wave.toClip("Paint"));
}

/// A short wooden tick.
std::shared_ptr<AudioClip> selectorClick() {
  SynthWave wave(kRate, 0.06);
  Random random(0xC11Cu);
  wave.addNoise(random, 0.6f);
  wave.addTone([](double) { return 1800.0; }, 0.5f);
  wave.filter(Biquad(Biquad::Shape::BandPass, float(kRate), 2200.0f, 2.0f), false);
  wave.shape([](double t) { return float(std::exp(-t / 0.008)); });
  wave.fade(0.0005, 0.01);
  wave.normalize(0.5f);
  return std::const_pointer_cast<AudioClip>(wave.toClip("SelectorClick"));
}

}  // namespace

void registerCustomizationSounds(Resources& resources) {
  // One name stands for both, since the two are registered together.
  if (resources.has<AudioClip>("GarageSounds/Paint")) return;
  resources.provide<AudioClip>("GarageSounds/Paint", [] { return paintSpray(); });
  resources.provide<AudioClip>("GarageSounds/SelectorClick", [] { return selectorClick(); });
}

}  // namespace cs
