/*
 * Puts small scene components into an Engine and moves its clock by hand, one fixed frame at a
 * time, so that delays of seconds pass without real waiting. A test wires a component's fields,
 * runs frames to just short of a deadline, checks that nothing has happened, then steps past it
 * and checks again. The loader test also passes a scene name through a static field that outlives
 * scene changes. The menu music test needs no engine and examines the samples directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/widget.h"
#include "state/alpha_faders.h"
#include "state/hidden_wait_10_seconds.h"
#include "state/menu_music.h"
#include "state/music_player.h"
#include "state/permissions.h"
#include "state/scene_loader_manager.h"
#include "state/scene_names.h"

namespace cs {
namespace {

// The 1e-4 margin keeps rounding in the summed time from adding a frame: 0.1 s at 0.05 s per step
// gives two frames, though t may end slightly below 0.1.
void run(Engine& engine, float seconds, float step = 0.05f) {
  for (float t = 0.0f; t < seconds - 1e-4f; t += step) engine.frame(step);
}

TEST(AlphaFaders, FadeInEndsByRemovingItselfAndFadeOutStopsAtOpaque) {
  Engine engine;
  GameObject& cover = engine.createObject("Cover");
  auto& w = cover.addComponent<Widget>();
  auto& in = cover.addComponent<StartAlphaFaderUpdate>();
  in.widget = &w;
  in.duration = 0.5f;
  GameObject& curtain = engine.createObject("Curtain");
  auto& w2 = curtain.addComponent<Widget>();
  auto& out = curtain.addComponent<AlphaFaderClose>();
  out.widget = &w2;
  out.duration = 0.5f;
  // One frame is a tenth of the 0.5 s duration, so each alpha moves by 0.1.
  engine.frame(0.05f);
  EXPECT_NEAR(w.alpha(), 0.9f, 1e-4f) << "from opaque";
  EXPECT_NEAR(w2.alpha(), 0.1f, 1e-4f) << "from transparent";
  run(engine, 0.4f);
  ASSERT_NE(engine.find("Cover"), nullptr) << "alpha is still 0.1";
  EXPECT_NEAR(w.alpha(), 0.1f, 1e-3f);
  // Two frames, because the tenth step lands on about 0 and rounding decides its sign; the
  // eleventh is certainly below. Only w2 is read afterwards, since w belongs to the removed Cover.
  run(engine, 0.1f);
  EXPECT_EQ(engine.find("Cover"), nullptr) << "gone the first frame it drops below 0";
  run(engine, 2.0f);
  // Exact equality holds only if the fade stops at 1 instead of adding 0.1 on further frames.
  EXPECT_EQ(w2.alpha(), 1.0f);
}

TEST(MusicPlayer, TheLoopStartsJustBeforeTheIntroEnds) {
  Engine engine;
  GameObject& o = engine.createObject("Music");
  auto& music = o.addComponent<MusicPlayer>();
  music.intro = AudioClip::fromFloat("intro", 1000, std::vector<float>(10000, 0.0f));  // 10 s
  music.loop = AudioClip::fromFloat("loop", 1000, std::vector<float>(2000, 0.0f));
  EXPECT_NEAR(music.loopStartSeconds(), 9.98f, 1e-4f);
  // Matching the clip as well as the playing state keeps a running intro from counting as the
  // loop.
  auto loopPlaying = [&] {
    for (auto* s : o.getComponents<AudioSource>())
      if (s->clip() == music.loop && s->isPlaying()) return true;
    return false;
  };
  // The clock stops at 9.96 s, one step before the start time of 9.98 s; the next two frames carry
  // it to 10 s.
  run(engine, 9.96f, 0.02f);
  EXPECT_FALSE(loopPlaying());
  run(engine, 0.04f, 0.02f);
  EXPECT_TRUE(loopPlaying());

  GameObject& bare = engine.createObject("LoopOnly");
  auto& loopOnly = bare.addComponent<MusicPlayer>();
  loopOnly.loop = music.loop;
  engine.frame(0.02f);
  ASSERT_NE(bare.getComponent<AudioSource>(), nullptr);
  bool playing = false;
  for (auto* s : bare.getComponents<AudioSource>())
    playing = playing || (s->isPlaying() && s->loop());
  EXPECT_TRUE(playing) << "without an intro the loop starts at once";
}

TEST(HiddenWait10Seconds, AfterTenSecondsTheOfferMakesWayForTheGift) {
  Engine engine;
  GameObject& gift = engine.createObject("Gift1");
  gift.setActive(false);
  GameObject& offer = engine.createObject("Offer");
  auto& wait = offer.addComponent<HiddenWait10Seconds>();
  int cleared = 0;
  wait.gift1 = &gift;
  wait.clearGiftType = [&] { ++cleared; };
  // Switching the offer off and on after the wiring means it is enabled with its gift and callback
  // already set.
  offer.setActive(false);
  offer.setActive(true);
  run(engine, 9.9f);
  EXPECT_TRUE(offer.activeSelf());
  run(engine, 0.2f);
  EXPECT_FALSE(offer.activeSelf());
  EXPECT_TRUE(gift.activeSelf());
  EXPECT_EQ(cleared, 1);
}

TEST(SceneLoaderManager, RunsItsStepsOnePerFrameThenLoadsTheScene) {
  Engine engine;
  int built = 0;
  std::vector<long> stepFrames;
  engine.scenes().registerScene("Target", [&](Engine&) { ++built; });
  engine.scenes().registerScene(SceneName::kMainGarage,
                                [](Engine& e) { e.createObject("Garage"); });
  engine.scenes().registerScene(SceneName::kSceneLoader, [&](Engine& e) {
    auto& loader = e.createObject("Loader").addComponent<SceneLoaderManager>();
    // The steps run after this builder has returned, so what they capture by reference, the engine
    // and stepFrames, must live in the test body.
    for (int i = 0; i < 3; ++i)
      loader.steps.push_back({"step", [&] { stepFrames.push_back(e.time().frameCount()); }});
  });
  // The target has to be set before the loader scene is entered, because the loader takes it from
  // this static field.
  SceneLoaderManager::sceneNameToLoad = "Target";
  engine.scenes().loadNow(SceneName::kSceneLoader);
  run(engine, 1.0f);
  ASSERT_EQ(stepFrames.size(), 3u);
  EXPECT_LT(stepFrames[0], stepFrames[1]);
  EXPECT_LT(stepFrames[1], stepFrames[2]) << "one step per frame, so the bar can move between them";
  EXPECT_EQ(built, 1);
  EXPECT_EQ(engine.scenes().activeScene(), "Target");

  // A scene that does not exist never strands the player on the loading screen.
  SceneLoaderManager::sceneNameToLoad = "NoSuchMap";
  engine.scenes().loadNow(SceneName::kSceneLoader);
  run(engine, 1.0f);
  EXPECT_EQ(engine.scenes().activeScene(), SceneName::kMainGarage);
  // The field is static, so a name left here would carry over into later tests in the same
  // process.
  SceneLoaderManager::sceneNameToLoad.clear();
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

TEST(Permissions, OnTheDesktopThePanelNeverBlocks) {
  Engine engine;
  EXPECT_TRUE(Permissions::CheckPermissions());
  // This has to come before registerTestObject, which makes the same query succeed.
  EXPECT_FALSE(Permissions::gameDataReadable(engine.resources()));
  Permissions::registerTestObject(engine.resources());
  EXPECT_TRUE(Permissions::gameDataReadable(engine.resources())) << "the garage's data check";
  GameObject& panel = engine.createObject("PermissionPanel");
  auto& ask = panel.addComponent<AskPermissionButton>();
  int reloads = 0;
  ask.reloadGarage = [&] { ++reloads; };  // the request made when the panel showed is granted
  run(engine, 0.45f);
  EXPECT_EQ(reloads, 0);
  run(engine, 0.1f);
  EXPECT_EQ(reloads, 1) << "a grant reloads the garage after half a second";
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

TEST(MenuMusic, TheLoopJoinsItselfWithoutAClickAndTheIntroLeadsIntoIt) {
  const auto loop = MenuMusic::loop();
  const auto intro = MenuMusic::intro();
  // Four beats at 112 per minute last about 2.143 s, so the four bars come to about 8.571 s.
  const float bar = 4.0f * 60.0f / 112.0f;
  EXPECT_NEAR(loop->lengthSeconds(), 4.0f * bar, 0.001f) << "four bars";
  float peak = 0.0f, tail = 0.0f;
  const auto& s = loop->samples();
  for (float v : s) peak = std::max(peak, std::fabs(v));
  // With the last and first samples both under 0.02, the jump at the join stays below 0.04, small
  // against the peak of 0.7.
  for (std::size_t i = s.size() - 200; i < s.size(); ++i) tail = std::max(tail, std::fabs(s[i]));
  EXPECT_NEAR(peak, 0.7f, 1e-4f);
  EXPECT_LT(tail, 0.02f) << "the last notes have died away where the loop starts again";
  EXPECT_LT(std::fabs(s.front()), 0.02f);
  EXPECT_GT(intro->lengthSeconds(), 3.0);
  EXPECT_EQ(MenuMusic::loop()->samples(), s) << "the same music on every run";
}

}  // namespace
}  // namespace cs
