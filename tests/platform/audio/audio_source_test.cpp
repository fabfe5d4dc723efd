#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace cs {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// A clip of `seconds` of a quiet constant level (content does not matter to the play logic).
std::shared_ptr<const AudioClip> clipOf(double seconds, int rate = 1000) {
  return AudioClip::fromFloat("test", rate,
                              std::vector<float>(std::size_t(seconds * rate + 0.5), 0.25f));
}

/// An engine with a silent audio system installed, as in a headless run.
class AudioWorld : public ::testing::Test {
 protected:
  AudioWorld() {
    auto backend = std::make_unique<SilentAudioBackend>();
    m_backend = backend.get();
    m_audio = std::make_unique<AudioSystem>(std::move(backend));
    m_engine.setService<AudioSystem>(m_audio.get());
    m_engine.addSubsystem(*m_audio);
  }
  ~AudioWorld() override {
    m_engine.removeSubsystem(*m_audio);
    m_engine.clear();
  }
  AudioSource& source(AudioSourceDesc desc = {}, const char* name = "speaker") {
    return m_engine.createObject(name).addComponent<AudioSource>(std::move(desc));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) m_engine.frame(kFrame);
  }

  Engine m_engine;
  std::unique_ptr<AudioSystem> m_audio;
  SilentAudioBackend* m_backend = nullptr;
};

TEST_F(AudioWorld, PlaybackEndsWhenItsClipRunsOutAtItsPitch) {
  struct Row {
    const char* what;
    double clipSeconds;
    float pitch;
    bool loop;
    int frames;
    bool playing;
    double time;  ///< expected position when still playing
  };
  const Row rows[] = {
      // 0.11 s clip: six frames (0.1 s) in it still plays...
      {"before its end", 0.11, 1.0f, false, 6, true, 0.1},
      // ...and the seventh frame (0.1167 s) runs past the end.
      {"past its end", 0.11, 1.0f, false, 7, false, 0.0},
      // At pitch 2 the clip lasts half as long: three frames are 0.1 s of clip, four are past.
      {"double pitch, before", 0.11, 2.0f, false, 3, true, 0.1},
      {"double pitch, past", 0.11, 2.0f, false, 4, false, 0.0},
      // A loop wraps: 9 frames = 0.15 s into a 0.1 s clip is 0.05 s into its second pass.
      {"looping wraps", 0.1, 1.0f, true, 9, true, 0.05},
      // Half pitch: 9 frames play 0.075 s of a 0.1 s loop.
      {"half pitch", 0.1, 0.5f, true, 9, true, 0.075},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    AudioSource& s =
        source({.clip = clipOf(row.clipSeconds), .pitch = row.pitch, .loop = row.loop});
    s.play();
    frames(row.frames);
    EXPECT_EQ(s.isPlaying(), row.playing);
    EXPECT_NEAR(s.time(), row.time, 1e-4);
    EXPECT_EQ(m_backend->activeVoices(), row.playing ? 1 : 0);
    m_engine.destroy(s.gameObject());
    frames(1);
  }
}

TEST_F(AudioWorld, ALoopKeepsOneVoiceAcrossItsWraps) {
  AudioSource& s = source({.clip = clipOf(0.1), .loop = true});
  s.play();
  const VoiceId voice = m_backend->voices().begin()->first;
  frames(30);
  ASSERT_EQ(m_backend->activeVoices(), 1);
  EXPECT_EQ(m_backend->voices().begin()->first, voice);
  EXPECT_TRUE(m_backend->voice(voice)->params.loop);
}

TEST_F(AudioWorld, OneShotsOverlapAndEndOnTheirOwn) {
  AudioSource& s = source({.volume = 0.8f});
  s.playOneShot(clipOf(0.05), 0.5f);
  s.playOneShot(clipOf(0.2));
  EXPECT_EQ(s.oneShotCount(), 2);
  EXPECT_FALSE(s.isPlaying());  // one-shots are not the main clip
  ASSERT_EQ(m_backend->activeVoices(), 2);
  EXPECT_NEAR(m_backend->voices().begin()->second.params.gain, 0.4f, 1e-6);
  frames(4);  // 0.067 s: the short one is over
  EXPECT_EQ(s.oneShotCount(), 1);
  EXPECT_EQ(m_backend->activeVoices(), 1);
  frames(9);  // 0.217 s
  EXPECT_EQ(s.oneShotCount(), 0);
  EXPECT_EQ(m_backend->activeVoices(), 0);
}

TEST_F(AudioWorld, PauseHoldsTimeAndResumesWhereItStopped) {
  AudioSource& s = source({.clip = clipOf(1.0)});
  s.play();
  frames(6);
  s.pause();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(m_backend->voices().begin()->second.paused);
  frames(30);
  EXPECT_NEAR(s.time(), 0.1, 1e-4);
  s.unPause();
  EXPECT_FALSE(m_backend->voices().begin()->second.paused);
  frames(6);
  EXPECT_NEAR(s.time(), 0.2, 1e-4);
}

TEST_F(AudioWorld, SystemPauseFreezesAllButSourcesThatIgnoreIt) {
  AudioSource& music = source({.clip = clipOf(1.0)}, "music");
  AudioSource& click = source({.clip = clipOf(1.0), .ignoreListenerPause = true}, "click");
  music.play();
  click.play();
  AudioListener& ears = m_engine.createObject("camera").addComponent<AudioListener>();
  ears.setPause(true);
  frames(6);
  EXPECT_NEAR(music.time(), 0.0, 1e-6);
  EXPECT_NEAR(click.time(), 0.1, 1e-4);
  EXPECT_TRUE(m_backend->voice(1)->paused);
  EXPECT_FALSE(m_backend->voice(2)->paused);
  ears.setPause(false);
  frames(6);
  EXPECT_NEAR(music.time(), 0.1, 1e-4);
}

TEST_F(AudioWorld, StopEndsTheMainClipAndEveryOneShot) {
  AudioSource& s = source({.clip = clipOf(1.0), .loop = true});
  s.play();
  s.playOneShot(clipOf(1.0));
  frames(2);
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.oneShotCount(), 0);
  EXPECT_EQ(s.time(), 0.0);
  EXPECT_EQ(m_backend->activeVoices(), 0);
}

TEST_F(AudioWorld, PlayRestartsAndANewClipStopsTheOld) {
  AudioSource& s = source({.clip = clipOf(1.0)});
  s.play();
  frames(12);
  s.play();
  EXPECT_EQ(s.time(), 0.0);
  EXPECT_EQ(m_backend->activeVoices(), 1);
  s.setClip(clipOf(2.0));
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(m_backend->activeVoices(), 0);
  s.play();
  s.setTime(5.0);  // clamped into the clip, not past its end
  EXPECT_LT(s.time(), 2.0);
  EXPECT_GT(s.time(), 1.99);
}

TEST_F(AudioWorld, ValuesAreClampedToTheirRanges) {
  struct Row {
    const char* what;
    float given, volume, pitch;
  };
  const Row rows[] = {
      {"in range", 0.5f, 0.5f, 0.5f},
      {"negative", -1.0f, 0.0f, AudioSource::kMinPitch},
      {"zero", 0.0f, 0.0f, AudioSource::kMinPitch},
      {"too large", 10.0f, 1.0f, AudioSource::kMaxPitch},
  };
  AudioSource& s = source({.clip = clipOf(1.0), .loop = true});
  s.play();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    s.setVolume(row.given);
    s.setPitch(row.given);
    EXPECT_FLOAT_EQ(s.volume(), row.volume);
    EXPECT_FLOAT_EQ(s.pitch(), row.pitch);
    frames(1);
    const auto& params = m_backend->voices().begin()->second.params;
    EXPECT_FLOAT_EQ(params.gain, row.volume);
    EXPECT_FLOAT_EQ(params.pitch, row.pitch);
  }
  // Not-a-number leaves the last good value alone.
  s.setVolume(std::nanf(""));
  s.setPitch(std::nanf(""));
  EXPECT_FLOAT_EQ(s.volume(), 1.0f);
  EXPECT_FLOAT_EQ(s.pitch(), AudioSource::kMaxPitch);
  // The description goes through the same clamps.
  AudioSource& loud = source({.volume = 3.0f, .pitch = -2.0f, .spatialBlend = 7.0f});
  EXPECT_FLOAT_EQ(loud.volume(), 1.0f);
  EXPECT_FLOAT_EQ(loud.pitch(), AudioSource::kMinPitch);
  EXPECT_FLOAT_EQ(loud.spatialBlend(), 1.0f);
}

TEST_F(AudioWorld, DestroyingTheObjectStopsItsSoundsCleanly) {
  AudioSource& s = source({.clip = clipOf(1.0), .loop = true});
  s.play();
  s.playOneShot(clipOf(1.0));
  frames(1);
  ASSERT_EQ(m_backend->activeVoices(), 2);
  m_engine.destroy(s.gameObject());
  frames(1);
  EXPECT_EQ(m_backend->activeVoices(), 0);
  EXPECT_EQ(m_audio->sourceCount(), 0);
  frames(3);  // nothing refers to the freed source any more
}

TEST_F(AudioWorld, DeactivatingStopsAndPlayOnAwakePlaysOnEveryEnable) {
  AudioSource& s = source({.clip = clipOf(1.0), .loop = true, .playOnAwake = true});
  EXPECT_TRUE(s.isPlaying());
  s.gameObject().setActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(m_backend->activeVoices(), 0);
  s.play();  // an inactive source does not play
  EXPECT_FALSE(s.isPlaying());
  s.gameObject().setActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioWorld, TheSystemMayGoFirstAndSourcesKeepTheirState) {
  AudioSource& s = source({.clip = clipOf(1.0), .loop = true});
  s.play();
  m_engine.removeSubsystem(*m_audio);
  m_engine.setService<AudioSystem>(nullptr);
  m_audio.reset();
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  s.play();
  EXPECT_TRUE(s.isPlaying());
  m_engine.clear();  // the source's teardown must not reach the dead system
  m_audio = std::make_unique<AudioSystem>(std::make_unique<SilentAudioBackend>());
}

TEST_F(AudioWorld, MasterVolumeOutlivesListenersAndReachesTheBackend) {
  AudioListener& first = m_engine.createObject("camera").addComponent<AudioListener>();
  first.setVolume(0.3f);
  frames(1);
  EXPECT_FLOAT_EQ(m_backend->masterGain(), 0.3f);
  m_engine.destroy(first.gameObject());
  frames(1);
  // The next scene's camera brings a fresh listener; the setting stands.
  AudioListener& second = m_engine.createObject("camera2").addComponent<AudioListener>();
  frames(1);
  EXPECT_FLOAT_EQ(second.volume(), 0.3f);
  EXPECT_FLOAT_EQ(m_backend->masterGain(), 0.3f);
  second.setVolume(2.0f);
  EXPECT_FLOAT_EQ(m_audio->masterVolume(), 1.0f);
}

TEST_F(AudioWorld, ThreeDSoundsFadeWithDistanceAndPanTowardsTheirSide) {
  GameObject& camera = m_engine.createObject("camera");
  camera.addComponent<AudioListener>();
  AudioSource& far3d =
      source({.clip = clipOf(1.0), .loop = true, .spatialBlend = 1.0f, .minDistance = 2.0f});
  AudioSource& far2d = source({.clip = clipOf(1.0), .loop = true});
  // Facing +Z with +Y up in a right-handed world, the listener's right is -X.
  far3d.transform().setPosition({-20.0f, 0.0f, 0.0f});
  far2d.transform().setPosition({-20.0f, 0.0f, 0.0f});
  far3d.play();
  far2d.play();
  frames(1);
  EXPECT_NEAR(far3d.effectiveGain(), 0.1f, 1e-5);  // min 2 m / 20 m
  EXPECT_NEAR(far2d.effectiveGain(), 1.0f, 1e-6);
  const Vec3 right = m_backend->voice(1)->params.direction;
  EXPECT_NEAR(right.x, 1.0f, 1e-5);
  EXPECT_NEAR(m_backend->voice(2)->params.direction.z, -1.0f, 1e-6);
  // The listener turns round: the same sound is now on its left, and moving it closer is louder.
  camera.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
  camera.transform().setPosition({-10.0f, 0.0f, 0.0f});
  frames(1);
  EXPECT_NEAR(m_backend->voice(1)->params.direction.x, -1.0f, 1e-4);
  EXPECT_NEAR(far3d.effectiveGain(), 0.2f, 1e-5);
}

}  // namespace
}  // namespace cs
