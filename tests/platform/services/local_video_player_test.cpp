/*
 * Plays clips on an engine that is advanced by hand in small frames, and checks when the reward
 * callback runs. The tests follow a clip from show() to its end, its early close or its refusal,
 * and keep the engine running where a late or second reward could show up.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/services/local_video_player.h"
#include "platform/services/sponsored_clip_view.h"
#include "platform/ui/button.h"

namespace cs {
namespace {

// Advances in 0.05 s frames, so 2 s takes about 40. Summing floats can add a frame, so callers
// leave a margin around the moment they test.
void runSeconds(Engine& engine, float seconds) {
  for (float t = 0.0f; t < seconds; t += 0.05f) engine.frame(0.05f);
}

TEST(LocalVideoPlayer, AClipWatchedToTheEndRewardsOnce) {
  Engine engine;
  LocalVideoPlayer player(engine);
  ASSERT_TRUE(player.isReady());
  int rewards = 0;
  player.show("signIn", [&] { ++rewards; });
  ASSERT_NE(player.showing(), nullptr);
  EXPECT_FALSE(player.isReady()) << "one clip at a time";
  EXPECT_EQ(engine.time().timeScale(), 0.0f) << "the game stands still behind the clip";
  // Stops half a second short of the end; the 2 s that follow then cross it by about 1.5 s.
  runSeconds(engine, LocalVideoPlayer::kClipSeconds - 0.5f);
  EXPECT_EQ(rewards, 0) << "not before the end";
  runSeconds(engine, 2.0f);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(engine.time().timeScale(), 1.0f);
  EXPECT_EQ(player.showing(), nullptr);
  EXPECT_EQ(engine.find("SponsoredClip"), nullptr) << "the clip leaves the screen";
  EXPECT_TRUE(player.isReady()) << "the next clip is at hand";
  runSeconds(engine, 6.0f);
  EXPECT_EQ(rewards, 1);
}

TEST(LocalVideoPlayer, ClosedEarlyGrantsNothingAndPlaysOnWhilePaused) {
  Engine engine;
  LocalVideoPlayer player(engine);
  int rewards = 0;
  engine.time().setTimeScale(0.0f);  // the market pauses the game; the clip still runs
  player.show("pause", [&] { ++rewards; });
  runSeconds(engine, 2.0f);
  // The bound sits below the 2 s run, since only rough progress under time scale 0 matters.
  EXPECT_GT(player.showing()->elapsedSeconds(), 1.5f);
  GameObject* close = engine.find("SponsoredClip/CloseClip");
  ASSERT_NE(close, nullptr);
  // Calls the handler directly, so pointer routing plays no part here.
  close->getComponent<Button>()->onClick(UiPointerEvent{});
  runSeconds(engine, 6.0f);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(engine.time().timeScale(), 0.0f) << "a paused game stays paused";
  EXPECT_TRUE(player.isReady());
}

TEST(LocalVideoPlayer, WithoutVideosNothingIsEverReady) {
  Engine engine;
  LocalVideoPlayer player(engine, /*available=*/false);
  EXPECT_FALSE(player.isReady());
  int rewards = 0;
  player.show("pause", [&] { ++rewards; });
  EXPECT_EQ(player.showing(), nullptr);
  player.load();
  // The request is counted even though no clip becomes ready.
  EXPECT_EQ(player.loadRequests(), 1);
  EXPECT_FALSE(player.isReady());
}

TEST(LocalVideoPlayer, TheClipSurvivesASceneLoad) {
  Engine engine;
  engine.scenes().registerScene("A", [](Engine& e) { e.createObject("ObjA"); });
  engine.scenes().loadNow("A");
  LocalVideoPlayer player(engine);
  int rewards = 0;
  player.show("p", [&] { ++rewards; });
  // Loads the scene again in the middle of the clip, so the reward can only come if the clip
  // outlives the change.
  engine.scenes().loadNow("A");
  runSeconds(engine, 6.0f);
  EXPECT_EQ(rewards, 1);
}

}  // namespace
}  // namespace cs
