#include "platform/audio/synth_clips.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/audio/signal_analysis.h"
#include "platform/core/resources.h"

namespace cs {
namespace {

using test::dominantFrequency;
using test::peak;
using test::powerAt;
using test::rms;
using test::spectralCentroid;

constexpr int kRate = SynthClips::kSampleRate;

/// Synthesis costs tens of milliseconds per clip: make each catalogue clip once per run.
const AudioClip& cached(const SynthClips::Entry& entry) {
  static std::map<std::string, std::shared_ptr<const AudioClip>> clips;
  auto& clip = clips[entry.path];
  if (!clip) clip = entry.make();
  return *clip;
}

const SynthClips::Entry& entryFor(const std::string& path) {
  for (const auto& e : SynthClips::catalogue())
    if (e.path == path) return e;
  ADD_FAILURE() << "no clip at " << path;
  return SynthClips::catalogue().front();
}

class EveryClip : public ::testing::TestWithParam<SynthClips::Entry> {};

TEST_P(EveryClip, IsAudibleAndNeverClips) {
  const AudioClip& clip = cached(GetParam());
  ASSERT_FALSE(clip.empty());
  EXPECT_EQ(clip.sampleRate(), kRate);
  EXPECT_GT(clip.lengthSeconds(), 0.02);
  EXPECT_LT(clip.lengthSeconds(), 2.0);
  for (float s : clip.samples()) ASSERT_TRUE(std::isfinite(s));
  // Headroom: nothing reaches full scale, so mixing a few at once does not distort at once.
  EXPECT_LE(peak(clip.samples()), 0.9);
  EXPECT_GE(peak(clip.samples()), 0.4);
  EXPECT_GT(rms(clip.samples()), 0.03);
}

TEST_P(EveryClip, LoopsJoinSeamlesslyAndOneShotsStartAndEndAtRest) {
  const auto& x = cached(GetParam()).samples();
  if (GetParam().loops) {
    // The step across the seam must look like any other step between neighbours: a loop cut
    // out of a longer sound would jump there far beyond the usual spread.
    double sum = 0.0;
    for (std::size_t i = 1; i < x.size(); ++i) sum += double(x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    const double stepRms = std::sqrt(sum / double(x.size() - 1));
    EXPECT_LE(std::abs(x.front() - x.back()), 4.0 * stepRms);
    // Finer: a tone cut mid-cycle keeps its steps small but breaks its own pattern.
    EXPECT_LE(test::seamPredictionRatio(x), 1.0);
    // The level at the end of the loop matches its beginning (no swell at the seam).
    const std::size_t window = kRate / 50;
    EXPECT_NEAR(rms(x, 0, window), rms(x, x.size() - window), 0.5 * rms(x));
    EXPECT_NEAR(test::mean(x), 0.0, 0.01);
  } else {
    EXPECT_LT(std::abs(x.front()), 0.02);
    EXPECT_LT(std::abs(x.back()), 0.02);
  }
}

TEST_P(EveryClip, IsTheSameEveryTime) {
  const auto again = GetParam().make();
  EXPECT_EQ(again->samples(), cached(GetParam()).samples());
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryClip, ::testing::ValuesIn(SynthClips::catalogue()),
                         [](const auto& row) {
                           std::string name = row.param.path.substr(row.param.path.find('/') + 1);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(EngineLoop, IsAHarmonicDroneOfTheFiringRate) {
  const auto& x = cached(entryFor("Audios/EngineLoop")).samples();
  const double f0 = SynthClips::kEngineFiringHz;
  double harmonic = 0.0, between = 0.0, strongest = 0.0;
  std::vector<double> harmonics;
  for (int k = 1; k <= 40; ++k) {
    const double p = powerAt(x, k * f0, kRate);
    harmonics.push_back(p);
    strongest = std::max(strongest, p);
    harmonic += p;
    between += powerAt(x, (k + 0.5) * f0, kRate);
  }
  // Pitched: the firing harmonics carry far more than the frequencies between them.
  EXPECT_GT(harmonic, 10.0 * between);
  // Rich: many harmonics within 30 dB of the strongest, and some reach past 1 kHz, so the
  // sound still reads as an engine on small speakers that cannot play the 50 Hz fundamental.
  int strong = 0;
  for (double p : harmonics) strong += p > strongest * 1e-3 ? 1 : 0;
  EXPECT_GE(strong, 12);
  EXPECT_GT(harmonics[24], strongest * 1e-4);  // 1250 Hz
}

TEST(CarSounds, SitInTheirFrequencyBands) {
  struct Row {
    const char* path;
    double minCentroidHz, maxCentroidHz;
  };
  const Row rows[] = {
      {"Audios/TyreSkid", 900.0, 2500.0},       // a squeal, not a rumble or a hiss
      {"Audios/NitroHiss", 3500.0, 9000.0},     // bright hiss
      {"Audios/OffroadGravel", 150.0, 1800.0},  // low crunch
      {"Audios/EngineLoop", 80.0, 900.0},       // low drone
      {"Audios/TurboSpool", 3000.0, 7000.0},    // whistle
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    const double centroid = spectralCentroid(cached(entryFor(row.path)).samples(), kRate);
    EXPECT_GT(centroid, row.minCentroidHz);
    EXPECT_LT(centroid, row.maxCentroidHz);
  }
  EXPECT_NEAR(dominantFrequency(cached(entryFor("Audios/TyreSkid")).samples(), kRate, 200.0),
              1050.0, 80.0);
  EXPECT_NEAR(dominantFrequency(cached(entryFor("Audios/TurboSpool")).samples(), kRate, 200.0),
              4600.0, 40.0);
}

TEST(CountdownBeeps, GoIsHigherAndLongerThanTheCount) {
  const AudioClip& count = cached(entryFor("Audios/Three"));
  const AudioClip& go = cached(entryFor("Audios/Go"));
  EXPECT_NEAR(dominantFrequency(count.samples(), kRate), 880.0, 15.0);
  EXPECT_NEAR(dominantFrequency(go.samples(), kRate), 1760.0, 15.0);
  EXPECT_GT(go.lengthSeconds(), 2.0 * count.lengthSeconds());
  // "3", "2" and "1" share the one beep.
  EXPECT_EQ(cached(entryFor("Audios/Two")).samples(), count.samples());
}

TEST(OneShots, DecayAfterTheirAttack) {
  for (const char* path :
       {"Audios/TurboBlowOff/0", "Audios/TurboBlowOff/1", "Audios/TurboBlowOff/2",
        "Audios/CashChime", "Audios/CrashImpact", "Audios/CrashHuman/0"}) {
    SCOPED_TRACE(path);
    const auto& x = cached(entryFor(path)).samples();
    const std::size_t quarter = x.size() / 4;
    EXPECT_GT(rms(x, 0, quarter), 2.0 * rms(x, 3 * quarter));
  }
}

TEST(OneShots, VariantsDifferAndOutOfRangeVariantsClamp) {
  EXPECT_NE(SynthClips::turboBlowOff(0)->samples(), SynthClips::turboBlowOff(1)->samples());
  EXPECT_EQ(SynthClips::turboBlowOff(99)->samples(),
            cached(entryFor("Audios/TurboBlowOff/2")).samples());
  EXPECT_EQ(SynthClips::crashVoice(-3)->samples(),
            cached(entryFor("Audios/CrashHuman/0")).samples());
}

TEST(Library, EveryPathLoadsAsAClipAndTheCrashFolderHoldsTheVoices) {
  Resources resources;
  SynthClips::registerAll(resources);
  for (const auto& entry : SynthClips::catalogue()) {
    SCOPED_TRACE(entry.path);
    EXPECT_TRUE(resources.has<AudioClip>(entry.path));
  }
  const auto voices = resources.loadAll<AudioClip>("Audios/CrashHuman");
  ASSERT_EQ(voices.size(), static_cast<std::size_t>(SynthClips::kCrashVoiceVariants));
  EXPECT_EQ(voices.front().first, "Audios/CrashHuman/0");
  // Made once: a second load hands out the same clip.
  EXPECT_EQ(resources.load<AudioClip>("Audios/Go"), resources.load<AudioClip>("Audios/Go"));
}

}  // namespace
}  // namespace cs
