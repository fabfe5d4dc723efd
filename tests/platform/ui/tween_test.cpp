/*
 * Runs tween components on a panel frame by frame and checks the property each one drives.
 * enableAndRestartTween finds the tween by type, switches it on, puts it back at its start and
 * returns it, or null if the object has none. The cases then advance time with run and compare the
 * panel with the linear value for that moment. They also cover delay, looping, paused game time
 * and replay on activation.
 */
#include <gtest/gtest.h>

#include "platform/ui/ui_tweens.h"
#include "ui_test_fixture.h"

namespace cs {
namespace {

class UiPresetTweens : public UiFixture {
 protected:
  UiPresetTweens()
      : panel(build.panel(root(), "Panel", UiLayout::at(UiAnchor::Center, {0, 0}, {300, 200}))) {}
  Panel& panel;
};

TEST_F(UiPresetTweens, RestartedMidwayStartsAgainFromItsBeginning) {
  auto& fade = panel.gameObject().addComponent<AlphaTween>();
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = 1.0f;
  fade.ease = Ease::Linear;
  auto& slide = panel.gameObject().addComponent<PositionTween>();
  slide.from = {0, -300, 0};
  slide.to = {0, 0, 0};
  slide.duration = 1.0f;
  slide.ease = Ease::Linear;

  // Returning the very component added above shows that each tween is found by its own type,
  // although both sit on one object.
  ASSERT_EQ(enableAndRestartTween<AlphaTween>(panel.gameObject()), &fade);
  ASSERT_EQ(enableAndRestartTween<PositionTween>(panel.gameObject()), &slide);
  run(0.5f);
  EXPECT_NEAR(panel.alpha(), 0.5f, 0.02f);
  // Half of the way from -300 to 0.
  EXPECT_NEAR(panel.position().y, -150.0f, 4.0f);

  enableAndRestartTween<AlphaTween>(panel.gameObject());
  enableAndRestartTween<PositionTween>(panel.gameObject());
  // Read before another frame runs, so the restart itself must have written the start values.
  EXPECT_FLOAT_EQ(panel.alpha(), 0.0f) << "back at the start at once, not on the next frame";
  EXPECT_FLOAT_EQ(panel.position().y, -300.0f);
  // Without a true restart the fade would have reached 0.75 by now.
  run(0.25f);
  EXPECT_NEAR(panel.alpha(), 0.25f, 0.02f)
      << "a full second from the restart, not the rest of the first";
  run(1.0f);
  EXPECT_FLOAT_EQ(panel.alpha(), 1.0f);
  EXPECT_FLOAT_EQ(panel.position().y, 0.0f);
  EXPECT_FALSE(fade.playing());
}

TEST_F(UiPresetTweens, EachKindDrivesItsOwnProperty) {
  GameObject& o = panel.gameObject();
  auto& scale = o.addComponent<ScaleTween>();
  scale.from = Vec3(0.01f);
  scale.to = Vec3(1.0f);
  auto& spin = o.addComponent<RotationTween>();
  spin.from = {0, 0, 0};
  spin.to = {0, 0, 90};
  auto& tint = o.addComponent<ColorTween>();
  tint.from = Color(1, 0, 0, 1);
  tint.to = Color(0, 0, 1, 1);
  // The shared base class lets one loop set timing for all three kinds. Linear easing keeps the
  // expected values simple.
  for (UiTween* t : std::initializer_list<UiTween*>{&scale, &spin, &tint}) {
    t->duration = 0.5f;
    t->ease = Ease::Linear;
  }
  enableAndRestartTween<ScaleTween>(o);
  enableAndRestartTween<RotationTween>(o);
  enableAndRestartTween<ColorTween>(o);
  EXPECT_NEAR(o.transform().localScale().x, 0.01f, 1e-6f);
  run(1.0f);
  EXPECT_NEAR(o.transform().localScale().x, 1.0f, 1e-5f);
  EXPECT_NEAR(o.transform().localEulerAngles().z, 90.0f, 0.01f);
  EXPECT_EQ(panel.color(), Color(0, 0, 1, 1));
  // The panel is now drawn turned by a quarter: its 300x200 box lies 200 wide, 300 tall.
  ui.updateLayout();
  EXPECT_NEAR(panel.windowRect().width(), 200.0f, 0.05f);
}

TEST_F(UiPresetTweens, LoopsDelaysAndPausedTime) {
  auto& pulse = panel.gameObject().addComponent<AlphaTween>();
  pulse.from = 1.0f;
  pulse.to = 0.0f;
  pulse.duration = 1.0f;
  pulse.delay = 0.5f;
  pulse.ease = Ease::Linear;
  pulse.loop = UiTweenLoop::PingPong;
  // Started directly here, as this case does not go through enableAndRestartTween.
  pulse.restart();
  engine.time().setTimeScale(0.0f);  // the game is paused; menus still animate
  run(0.5f);
  EXPECT_FLOAT_EQ(panel.alpha(), 1.0f) << "holds its start value through the delay";
  run(1.0f);
  // 1.5 s in total less the 0.5 s delay is one full leg, so alpha has reached its far end, 0.
  EXPECT_NEAR(panel.alpha(), 0.0f, 0.02f);
  run(0.5f);
  // Half a second into the return leg; the delay is not repeated between legs.
  EXPECT_NEAR(panel.alpha(), 0.5f, 0.02f) << "on the way back";
  EXPECT_TRUE(pulse.playing());

  auto& spin = panel.gameObject().addComponent<RotationTween>();
  spin.to = {0, 0, 360};
  spin.duration = 1.0f;
  spin.ease = Ease::Linear;
  spin.loop = UiTweenLoop::Loop;
  spin.ignoreTimeScale = false;
  spin.restart();
  run(0.5f);
  // With ignoreTimeScale off, frames at time scale 0 add nothing to this tween, while the pulse
  // above keeps running.
  EXPECT_NEAR(panel.transform().localEulerAngles().z, 0.0f, 0.01f) << "game time stands still";
  engine.time().setTimeScale(1.0f);
  run(1.25f);
  // 1.25 s at 360 degrees a second is 450 degrees, a full turn and 90 more.
  EXPECT_NEAR(panel.transform().localEulerAngles().z, 90.0f, 1.0f) << "into its second turn";
}

TEST_F(UiPresetTweens, MissingKindDoesNothingAndPlayOnEnableReplaysWhenShown) {
  EXPECT_EQ(enableAndRestartTween<ScaleTween>(panel.gameObject()), nullptr);
  auto& fade = panel.gameObject().addComponent<AlphaTween>();
  fade.duration = 0.2f;
  fade.playOnEnable = true;
  fade.setEnabled(false);
  // The tween was disabled above, so this call has to enable it before it can play.
  enableAndRestartTween<AlphaTween>(panel.gameObject());
  EXPECT_TRUE(fade.enabled());
  run(0.5f);
  // from and to are left at their defaults, which run from 0 to 1 as this check and the next show.
  EXPECT_FLOAT_EQ(panel.alpha(), 1.0f);
  panel.gameObject().setActive(false);
  panel.gameObject().setActive(true);
  EXPECT_FLOAT_EQ(panel.alpha(), 0.0f) << "shown again: the fade starts over";
  int finished = 0;
  // Set only after the replay has begun, so the count covers that one run and not the earlier one.
  fade.onFinished = [&] { ++finished; };
  run(0.5f);
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace cs
