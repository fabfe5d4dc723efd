/*
 * Synthesises two music clips by mixing voices into one float buffer that is sized up front. The
 * note, hat and kick helpers add to what is already there and stop at the buffer's end, so voices
 * may overlap and their order does not change the tune. The finished mix is scaled to a chosen
 * peak and moved into an `AudioClip`. `registerAll` hands both builders to the resources as
 * callbacks.
 */
#include "state/menu_music.h"

#include <cmath>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/resources.h"

namespace cs {

namespace {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;
// 60 / 112 is about 0.536 s, so a four-beat bar lasts about 2.14 s and the loop's four bars about
// 8.57 s.
constexpr float kBeat = 60.0f / 112.0f;  // seconds per beat

// Equal temperament around note 69 at 440 Hz: twelve notes up doubles the pitch, so 81 gives 880
// Hz and 57 gives 220 Hz.
float midiHz(int note) {
  return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Adds a note: a few detuned harmonics under an attack-decay envelope. Each harmonic is a
// rotating phasor and the decay a running product, so a note costs a few multiplies a sample.
void addNote(std::vector<float>& out, float start, float length, int note, float gain,
             float brightness, float decay) {
  constexpr int kHarmonics = 4;
  const float hz = midiHz(note);
  const int from = static_cast<int>(start * kRate);
  // Limits the note to the samples left in the buffer. A start past the end makes this negative
  // and the loop below does nothing; `start` itself must not be negative, since `from` is used as
  // an index.
  const int count = std::min(static_cast<int>(length * kRate), static_cast<int>(out.size()) - from);
  double re[kHarmonics], im[kHarmonics], stepRe[kHarmonics], stepIm[kHarmonics];
  float weight[kHarmonics];
  for (int h = 0; h < kHarmonics; ++h) {
    // The angle one harmonic turns per sample. The stretch grows with the harmonic's number, from
    // 0.07% sharp for the first to 0.28% for the fourth.
    const double w = 2.0 * kPi * hz * (h + 1) * (1.0 + 0.0007 * (h + 1)) / kRate;
    re[h] = 1.0;
    im[h] = 0.0;
    stepRe[h] = std::cos(w);
    stepIm[h] = std::sin(w);
    // Higher harmonics get weaker: a brightness of 0.5 gives weights 1, 0.25, 0.083 and 0.031.
    weight[h] = std::pow(brightness, static_cast<float>(h)) / static_cast<float>(h + 1);
  }
  // The factor for one sample; multiplied over a whole second it comes to exp(-decay), so a decay
  // of 2 leaves about 14%.
  const float fall = std::exp(-decay / kRate);
  float env = 1.0f;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The 10 ms rise and the 30 ms fall to zero at `length` keep the note from clicking at its
    // ends.
    const float attack = std::min(1.0f, t / 0.01f);
    const float release = std::min(1.0f, (length - t) / 0.03f);
    float v = 0.0f;
    for (int h = 0; h < kHarmonics; ++h) {
      v += weight[h] * static_cast<float>(im[h]);
      // The new real part waits in `r` because the next line still needs the old one.
      const double r = re[h] * stepRe[h] - im[h] * stepIm[h];
      im[h] = re[h] * stepIm[h] + im[h] * stepRe[h];
      re[h] = r;
    }
    out[from + i] += gain * attack * release * env * v;
    env *= fall;
  }
}

// A soft noise tick for the hats, from a fixed seed so every run sounds the same.
void addHat(std::vector<float>& out, float start, float gain, uint32_t& seed) {
  const int from = static_cast<int>(start * kRate);
  float last = 0.0f;
  for (int i = 0; i < kRate / 20 && from + i < static_cast<int>(out.size()); ++i) {
    // Unsigned arithmetic wraps, as the generator needs. The seed is the caller's, so successive
    // hats continue one sequence instead of repeating the same noise.
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits divided by 2^23, less 1, give a value from -1 to just under 1.
    const float white = static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
    const float high = white - last;  // a first difference brightens the noise
    last = white;
    out[from + i] += gain * high * std::exp(-static_cast<float>(i) / (kRate * 0.012f));
  }
}

void addKick(std::vector<float>& out, float start, float gain) {
  const int from = static_cast<int>(start * kRate);
  float phase = 0.0f;
  for (int i = 0; i < kRate / 5 && from + i < static_cast<int>(out.size()); ++i) {
    const float t = static_cast<float>(i) / kRate;
    // The pitch slides from 135 Hz towards 45 Hz, so the phase is summed sample by sample;
    // computing it as frequency times time would bend the sweep.
    phase += 2.0f * kPi * (45.0f + 90.0f * std::exp(-t * 30.0f)) / kRate;
    out[from + i] += gain * std::sin(phase) * std::exp(-t * 14.0f);
  }
}

// Scales the loudest sample to `peak` in either direction. A silent buffer stays as it is, which
// avoids a division by zero.
void normalise(std::vector<float>& s, float peak) {
  float m = 0.0f;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m > 0.0f)
    for (float& v : s) v *= peak / m;
}

// Am - F - C - G, one bar (four beats) each.
constexpr int kRoots[4] = {57, 53, 60, 55};
constexpr int kChords[4][3] = {{69, 72, 76}, {65, 69, 72}, {67, 72, 76}, {67, 71, 74}};
// One note per beat, four to a bar; 0 is a rest.
constexpr int kLead[16] = {76, 0, 79, 76, 72, 0, 74, 72, 76, 0, 79, 81, 79, 0, 74, 71};

}  // namespace

std::shared_ptr<const AudioClip> MenuMusic::loop() {
  const float bar = 4.0f * kBeat;
  std::vector<float> s(static_cast<std::size_t>(4.0f * bar * kRate), 0.0f);
  uint32_t seed = 12345u;
  for (int b = 0; b < 4; ++b) {
    const float t0 = b * bar;
    for (int beat = 0; beat < 4; ++beat) {
      // Every voice of a beat ends before the next beat: the bass after 0.9 of it, the off-beat
      // chord at 0.5 + 0.45 = 0.95. Nothing therefore rings across the loop's end, and longer
      // notes there would be cut at the join.
      const float t = t0 + beat * kBeat;
      addNote(s, t, kBeat * 0.9f, kRoots[b] - 12, 0.5f, 0.35f, 2.0f);
      addKick(s, t, beat % 2 == 0 ? 0.55f : 0.3f);
      addHat(s, t + kBeat * 0.5f, 0.12f, seed);
      for (int n : kChords[b]) addNote(s, t + kBeat * 0.5f, kBeat * 0.45f, n, 0.09f, 0.5f, 5.0f);
    }
    for (int i = 0; i < 4; ++i) {
      const int note = kLead[b * 4 + i];
      if (note) addNote(s, t0 + i * kBeat, kBeat * 0.8f, note, 0.16f, 0.6f, 3.5f);
    }
  }
  normalise(s, 0.7f);
  return AudioClip::fromFloat("MenuMusicLoop", kRate, std::move(s));
}

std::shared_ptr<const AudioClip> MenuMusic::intro() {
  const float length = 4.0f * kBeat * 2.0f;
  std::vector<float> s(static_cast<std::size_t>(length * kRate), 0.0f);
  // A swelling A-minor pad, then a rising arpeggio into the loop's first bar.
  for (int n : {57, 64, 69, 72}) addNote(s, 0.0f, length, n, 0.12f, 0.45f, 0.15f);
  // Eight notes half a beat apart fill the second half of the eight-beat intro.
  constexpr int kArp[8] = {69, 72, 76, 81, 76, 79, 81, 84};
  for (int i = 0; i < 8; ++i)
    addNote(s, length * 0.5f + i * kBeat * 0.5f, kBeat * 0.6f, kArp[i], 0.14f, 0.6f, 3.0f);
  const int count = static_cast<int>(s.size());
  // The fade-in lasts 1.5 s and is over before the arpeggio enters at about 2.14 s, so it shapes
  // only the pad. It comes before `normalise`, which must measure the final levels.
  for (int i = 0; i < count; ++i) s[i] *= std::min(1.0f, static_cast<float>(i) / (kRate * 1.5f));
  normalise(s, 0.6f);
  return AudioClip::fromFloat("MenuMusicIntro", kRate, std::move(s));
}

void MenuMusic::registerAll(Resources& resources) {
  resources.provide<AudioClip>("Music/MenuIntro",
                               [] { return std::const_pointer_cast<AudioClip>(intro()); });
  resources.provide<AudioClip>("Music/MenuLoop",
                               [] { return std::const_pointer_cast<AudioClip>(loop()); });
}

}  // namespace cs
