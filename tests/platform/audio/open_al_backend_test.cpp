/*
 * Sounds played through the engine, the audio system and the OpenAL backend are rendered into
 * memory, then measured for level and pitch. The fixture wires these together with a listener, and
 * its render helper advances one engine frame before pulling samples, so changes made to a source
 * reach the mixer first. Tests usually render a short throwaway block after a change and measure
 * the next one. A last test opens the audio system by itself and checks the line it logs about its
 * backend.
 */
#include "platform/audio/open_al_backend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/signal_analysis.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace cs {
namespace {

constexpr int kRate = 48000;

// The clips used here hold whole cycles, so looping adds no click: 440 Hz for 1 s is 440 cycles,
// and for 0.05 s it is 22.
std::shared_ptr<const AudioClip> sineClip(double hz, double seconds) {
  std::vector<float> x(std::size_t(seconds * kRate));
  for (std::size_t i = 0; i < x.size(); ++i)
    x[i] = 0.5f * float(std::sin(2.0 * M_PI * hz * double(i) / kRate));
  return AudioClip::fromFloat("sine", kRate, std::move(x));
}

/// The OpenAL path end to end, rendered into memory by a loopback device: no sound card needed.
class LoopbackWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // The 16 is the voice limit that the test with twenty sources runs into.
    auto backend = OpenAlBackend::openLoopback(kRate, 16, &error);
    if (!backend) GTEST_SKIP() << "no OpenAL loopback device: " << error;
    // Taken before the move below empties `backend`. The audio system then owns the device, so
    // this pointer is good only while m_audio lives.
    m_device = backend.get();
    m_audio = std::make_unique<AudioSystem>(std::move(backend));
    m_engine.setService<AudioSystem>(m_audio.get());
    m_engine.addSubsystem(*m_audio);
    m_engine.createObject("camera").addComponent<AudioListener>();
  }
  void TearDown() override {
    // TearDown runs even when SetUp skipped, and then there is no audio system to detach.
    if (!m_audio) return;
    // The objects are cleared here, while the audio system still exists. Left to the destructors,
    // m_audio would go before m_engine, because members are destroyed in reverse order.
    m_engine.removeSubsystem(*m_audio);
    m_engine.clear();
  }
  /// Runs one frame and renders `frames` stereo frames; returns left and right.
  std::pair<std::vector<float>, std::vector<float>> render(int frames = 4800) {
    // The frame advances the game by 1/60 s whatever amount of sound is rendered. The default 4800
    // frames are 0.1 s of audio, enough for one 4096-sample spectrum block; a 480-frame render is
    // too short for any frequency measurement.
    m_engine.frame(1.0f / 60.0f);
    std::vector<float> interleaved(std::size_t(frames) * 2);
    m_device->renderLoopback(interleaved.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    std::vector<float> right(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
      left[std::size_t(i)] = interleaved[std::size_t(i) * 2];
      right[std::size_t(i)] = interleaved[std::size_t(i) * 2 + 1];
    }
    return {left, right};
  }
  AudioSource& source(AudioSourceDesc desc) {
    return m_engine.createObject("speaker").addComponent<AudioSource>(std::move(desc));
  }

  Engine m_engine;
  std::unique_ptr<AudioSystem> m_audio;
  OpenAlBackend* m_device = nullptr;
};

TEST_F(LoopbackWorld, APlayingSourceIsHeardAndStopsWhenStopped) {
  AudioSource& s = source({.clip = sineClip(440.0, 1.0), .loop = true});
  EXPECT_LT(test::rms(render().first), 1e-4);
  s.play();
  render(480);  // let the mixer settle into the sound
  const auto [left, right] = render();
  EXPECT_GT(test::rms(left), 0.05);
  // Spectrum bins are 48000 / 4096 = 11.7 Hz apart, so the tolerance is about one bin. The nearest
  // bin to 440 Hz is number 38, at 445.3 Hz.
  EXPECT_NEAR(test::dominantFrequency(left, kRate), 440.0, 12.0);
  s.stop();
  render(480);
  EXPECT_LT(test::rms(render().first), 1e-4);
}

TEST_F(LoopbackWorld, PitchRaisesTheFrequency) {
  AudioSource& s = source({.clip = sineClip(440.0, 1.0), .pitch = 2.0f, .loop = true});
  s.play();
  render(480);
  EXPECT_NEAR(test::dominantFrequency(render().first, kRate), 880.0, 15.0);
}

TEST_F(LoopbackWorld, VolumeAndMasterVolumeScaleTheOutput) {
  AudioSource& s = source({.clip = sineClip(440.0, 1.0), .loop = true});
  s.play();
  render(480);
  // Volume is checked as a ratio to this level, so the test does not depend on the absolute gain
  // of the mixer.
  const double full = test::rms(render().first);
  s.setVolume(0.25f);
  render(480);
  EXPECT_NEAR(test::rms(render().first) / full, 0.25, 0.03);
  m_audio->setMasterVolume(0.0f);
  render(480);
  EXPECT_LT(test::rms(render().first), 1e-4);
}

TEST_F(LoopbackWorld, AThreeDSoundOnTheRightIsLouderOnTheRight) {
  AudioSource& s = source({.clip = sineClip(440.0, 1.0), .loop = true, .spatialBlend = 1.0f});
  s.transform().setPosition({-3.0f, 0.0f, 0.0f});  // the listener faces +Z: -X is its right
  s.play();
  render(480);
  const auto [left, right] = render();
  EXPECT_GT(test::rms(right), 2.0 * test::rms(left));
}

// The test keeps no pointer to the clip itself, so destroying the speaker drops the source's hold
// on it. The buffer count is read only after two more frames, which leaves the backend time to let
// go.
TEST_F(LoopbackWorld, ClipBuffersAreFreedOnceNothingHoldsThem) {
  {
    // 0.05 s is 2400 samples, so the sound is over within the single 4800-frame render below.
    AudioSource& s = source({.clip = sineClip(440.0, 0.05)});
    s.play();
    render();
    EXPECT_EQ(m_device->bufferCount(), 1);
    m_engine.destroy(s.gameObject());
  }
  render();
  render();
  EXPECT_EQ(m_device->bufferCount(), 0);
}

TEST_F(LoopbackWorld, VoicesBeyondTheLimitPlayUnheardButKeepTheirState) {
  Log::Capture log;
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 20; ++i) {
    // Each pass makes a clip and a speaker of its own, so twenty sources compete for 16 voices and
    // four go unheard. Those four must still report that they are playing.
    sources.push_back(&source({.clip = sineClip(440.0, 1.0), .loop = true}));
    sources.back()->play();
  }
  render();
  EXPECT_EQ(m_device->activeVoices(), 16);
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(log.contains("voices busy"));
}

TEST(AudioSystemOutput, OpensWithoutFailingAndSaysWhichBackendItUses) {
  struct Row {
    const char* what;
    AudioOutput output;
  };
  const Row rows[] = {
      {"silent on request", AudioOutput::Silent},
      // CI has no sound card: this must fall back to silent, quickly and with a clear line.
      {"device, whatever the machine has", AudioOutput::Device},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // The capture has to exist before the audio system, whose constructor writes the one line
    // checked here.
    Log::Capture log;
    AudioSystem audio(AudioSystemDesc{.output = row.output, .openTimeoutSeconds = 2.0f});
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines().front();
    EXPECT_NE(line.find("Audio: "), std::string::npos);
    // For the Device row either backend may turn up, depending on the machine, so the expected
    // word follows what the system reports about itself.
    EXPECT_NE(line.find(audio.silent() ? "silent" : "OpenAL"), std::string::npos) << line;
    if (row.output == AudioOutput::Silent) {
      EXPECT_TRUE(audio.silent());
    }
  }
}

}  // namespace
}  // namespace cs
