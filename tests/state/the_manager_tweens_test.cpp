/*
 * Plays a fade through simulated engine frames to check that a tweener call enables its tween and
 * rewinds it, and that calls for other tween kinds leave the fade untouched.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/ui/alpha_tween.h"
#include "platform/ui/scale_tween.h"
#include "platform/ui/widget.h"
#include "state/the_manager.h"

namespace cs {
namespace {

// A panel that fades in over a second, as a scene builder sets it up (off until played).
struct FadingPanel {
  // Must stay the first member: the references below are initialised from it in declaration order.
  Engine engine;
  GameObject& object = engine.createObject("Panel");
  Widget& widget = object.addComponent<Widget>();
  AlphaTween& fade = object.addComponent<AlphaTween>();
  FadingPanel() {
    fade.duration = 1.0f;
    fade.ease = Ease::Linear;
    fade.setEnabled(false);
    widget.setAlpha(1.0f);
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so 0.5 s runs 30 frames and 1.1 s runs 66.
    for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i)
      engine.frame(1.0f / 60.0f);
  }
};

TEST(TheManagerTweeners, AlphaTweenerEnablesAndRestartsFromTheBeginningEvenMidway) {
  FadingPanel p;
  TheManager::AlphaTweener(p.object);
  EXPECT_TRUE(p.fade.enabled());
  EXPECT_FLOAT_EQ(p.widget.alpha(), 0.0f) << "the start value is put back at once";
  p.run(0.5f);
  EXPECT_NEAR(p.widget.alpha(), 0.5f, 0.05f);
  TheManager::AlphaTweener(p.object);
  EXPECT_FLOAT_EQ(p.widget.alpha(), 0.0f) << "restarted midway: back to the beginning";
  // 66 frames outlast the one-second fade, so the end value can be compared without a tolerance.
  p.run(1.1f);
  EXPECT_FLOAT_EQ(p.widget.alpha(), 1.0f);
}

TEST(TheManagerTweeners, AnObjectWithoutThatTweenIsLeftAlone) {
  FadingPanel p;
  TheManager::ScaleTweener(p.object);
  TheManager::PositionTweener(p.object);
  EXPECT_FALSE(p.fade.enabled()) << "only the tween of the named kind is played";
  EXPECT_FLOAT_EQ(p.widget.alpha(), 1.0f);
}

}  // namespace
}  // namespace cs
