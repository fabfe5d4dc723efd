/*
 * Checks the easing curves by themselves, then tweens driven by Engine frames of fixed length. A
 * tween is started through engine.tweens(), advances in frame(), and leaves the count when it
 * completes or its object is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"

namespace cs {
namespace {

TEST(Ease, EndpointsAndMidpoints) {
  struct Row {
    Ease ease;
    float atHalf;
  };
  // An Out curve is its In curve turned round: QuadIn gives 0.5 * 0.5 = 0.25, so QuadOut gives 1 -
  // 0.25 = 0.75.
  const Row rows[] = {
      {Ease::Linear, 0.5f},     {Ease::QuadIn, 0.25f},   {Ease::QuadOut, 0.75f},
      {Ease::QuadInOut, 0.5f},  {Ease::CubicIn, 0.125f}, {Ease::CubicOut, 0.875f},
      {Ease::CubicInOut, 0.5f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.ease));
    EXPECT_FLOAT_EQ(applyEase(r.ease, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(applyEase(r.ease, 1.0f), 1.0f);
    EXPECT_NEAR(applyEase(r.ease, 0.5f), r.atHalf, 1e-6f);
    EXPECT_FLOAT_EQ(applyEase(r.ease, 2.0f), 1.0f) << "clamped";
  }
}

TEST(Tween, MoveReachesTargetAndCallsCompletionOnce) {
  Engine engine;
  GameObject& o = engine.createObject("o");
  int completions = 0;
  TweenDesc d;
  d.duration = 0.5f;
  d.onComplete = [&] { ++completions; };
  engine.tweens().moveTo(o, {10, 0, 0}, d);
  // 15 frames are 0.25 s, half the duration, so x is halfway to 10. The 30 after them run to 0.75
  // s, well past the end, to show that completion is not called again.
  for (int i = 0; i < 15; ++i) engine.frame(1.0f / 60.0f);
  EXPECT_NEAR(o.transform().localPosition().x, 5.0f, 0.01f);
  for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(o.transform().localPosition().x, 10.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

TEST(Tween, PingPongReturnsAndRealtimeRunsWhilePaused) {
  Engine engine;
  GameObject& o = engine.createObject("o");
  TweenDesc d;
  d.duration = 1.0f;
  d.loop = TweenLoop::PingPong;
  d.realtime = true;
  engine.tweens().scaleTo(o, {2, 2, 2}, d);
  engine.time().setTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60.0f);
  // One second out and one second back. The tolerance of 0.02 leaves room for one frame of linear
  // travel, about 0.017.
  EXPECT_NEAR(o.transform().localScale().x, 2.0f, 0.02f);
  for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60.0f);
  EXPECT_NEAR(o.transform().localScale().x, 1.0f, 0.02f);
  EXPECT_EQ(engine.tweens().count(), 1u) << "ping-pong runs until stopped";
}

TEST(Tween, EndsSilentlyWhenItsObjectIsDestroyed) {
  Engine engine;
  GameObject& o = engine.createObject("o");
  engine.tweens().rotateTo(o, {0, 90, 0});
  engine.destroy(o);
  engine.frame(0.1f);
  EXPECT_EQ(engine.tweens().count(), 0u);
}

}  // namespace
}  // namespace cs
