/*
 * Tests the timed offer, the panels that offer and confirm a reward, the paid revive of a time
 * trial, and the moving decorations around them. Objects are built by hand on the fixture's
 * engine, without a scene, and then driven by activation, direct button calls or simulated
 * seconds. Several results depend on state outside the panel: the timers keep theirs in static
 * members, while the pickup type and the number of revives left sit on the advert component. The
 * order of steps within a test therefore matters.
 */
#include <gtest/gtest.h>

#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "rewards/ask_reward_panel.h"
#include "rewards/offer_decorations.h"
#include "rewards/rewarded_ad_timer.h"
#include "rewards/time_trial_fu_huo.h"
#include "rewards_world.h"

namespace cs {
namespace {

class Offers : public test::RewardsWorld {
 protected:
  GameObject& child(GameObject& parent, const char* name) {
    return m_engine->createObject(name, &parent);
  }
};

TEST_F(Offers, CooldownTimersShareTheirStateAcrossScenesAndClassesStaySeparate) {
  // The timer state is static and would carry over from whatever ran earlier in the process, so
  // both classes are reset first.
  RewardedAdTimer::ResetForNewRun();
  RewardedAdTimer_gold::ResetForNewRun();
  EXPECT_EQ(RewardedAdTimer::value, 0.0f) << "before any timer starts the offer is not ready";
  GameObject& a = m_engine->createObject("CashTimer");
  auto& timer = a.addComponent<RewardedAdTimer>();
  timer.button = &a.addComponent<Button>();
  frame();
  EXPECT_EQ(RewardedAdTimer::value, 1.0f) << "the first timer of a run is ready at once";
  EXPECT_EQ(RewardedAdTimer_gold::value, 0.0f);
  RewardedAdTimer::Restart(*m_engine);
  // Half the progress after 90 seconds means a full cooldown of 180.
  runSeconds(90.0f, 0.1f);
  EXPECT_NEAR(RewardedAdTimer::value, 0.5f, 0.01f);
  EXPECT_FALSE(timer.button->interactable());
  m_engine->destroyImmediate(a);
  GameObject& b = m_engine->createObject("CashTimerNextScene");
  b.addComponent<RewardedAdTimer>();
  // 90 seconds before the first timer was destroyed plus 91 here make 181, just past the 180
  // needed. A timer that began again would only be at about 0.5.
  runSeconds(91.0f, 0.1f);
  EXPECT_GE(RewardedAdTimer::value, 1.0f) << "the cooldown went on in the next scene";
  // The count is static as well and takes in both timers, the destroyed one and its successor.
  EXPECT_EQ(RewardedAdTimer::opened, 2);
}

TEST_F(Offers, OfferAndSuccessPanelsFollowThePickupsCollected) {
  // Type 1 stands for diamonds, 2 for cash and 3 for both, while 0 is the plain offer. The first
  // four flags describe the offer panel, the last three the success panel.
  struct Case {
    int type;
    bool obj1, obj2, diamondPart, cashPart;
    bool normal, diamond, cash;
  };
  const Case cases[] = {
      {0, true, false, false, false, true, false, false},
      {1, false, true, true, false, false, true, false},
      {2, false, true, false, true, false, false, true},
      {3, false, true, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    GameObject& ask = m_engine->createObject("Ask");
    // The panel is added to an inactive object so that its parts can be bound first; it picks what
    // to show when it is activated.
    ask.setActive(false);
    auto& panel = ask.addComponent<AskRewardPanel>();
    panel.obj1 = &child(ask, "Plain");
    panel.obj2 = &child(ask, "Pickup");
    panel.obj2_1 = &child(*panel.obj2, "Diamond");
    panel.obj2_2 = &child(*panel.obj2, "Cash");
    panel.obj2_1->setActive(false);
    panel.obj2_2->setActive(false);
    GameObject& done = m_engine->createObject("Success");
    done.setActive(false);
    auto& success = done.addComponent<RewardSuccess>();
    success.objNormal = &child(done, "Normal");
    success.objDiamond = &child(done, "Diamond");
    success.objCash = &child(done, "Cash");

    m_ads->carColectType = c.type;
    ask.setActive(true);
    EXPECT_EQ(panel.obj1->activeSelf(), c.obj1);
    EXPECT_EQ(panel.obj2->activeSelf(), c.obj2);
    // For the plain offer the whole pickup group is hidden, so the state of its two parts does not
    // matter.
    if (c.obj2) {
      EXPECT_EQ(panel.obj2_1->activeSelf(), c.diamondPart);
      EXPECT_EQ(panel.obj2_2->activeSelf(), c.cashPart);
    }
    // The success panel must come second: it reads the same type as the offer and leaves it at 0,
    // so the offer has to leave the type untouched.
    done.setActive(true);
    EXPECT_EQ(success.objNormal->activeSelf(), c.normal);
    EXPECT_EQ(success.objDiamond->activeSelf(), c.diamond);
    EXPECT_EQ(success.objCash->activeSelf(), c.cash);
    EXPECT_EQ(m_ads->carColectType, 0) << "the next offer is the plain one";
    m_engine->destroyImmediate(ask);
    m_engine->destroyImmediate(done);
  }
}

TEST_F(Offers, ATimeTrialIsRevivedAtMostTwice) {
  GameObject& o = m_engine->createObject("Revive");
  o.setActive(false);
  auto& revive = o.addComponent<TimeTrialFuHuo>();
  std::vector<bool> answers;
  auto callback = [&](bool ok) { answers.push_back(ok); };
  // One diamond pays for exactly one revive, so the left button succeeds on the first offer and
  // fails on the second.
  m_store.setInt("Diamond", 1);

  TimeTrialFuHuo::ShowTimeFuHuo(revive, callback);
  EXPECT_TRUE(o.activeSelf());
  EXPECT_EQ(m_video.enteredScenarios.back(), "timeTrialRevive");
  revive.LeftBtnClick();
  EXPECT_EQ(m_store.getInt("Diamond"), 0);
  EXPECT_FALSE(o.activeSelf());

  TimeTrialFuHuo::ShowTimeFuHuo(revive, callback);
  revive.RightBtnClick();
  // Closing the video gives no answer at all, so the list below gets its second entry only from
  // the left button.
  m_video.closeVideo();
  EXPECT_TRUE(o.activeSelf()) << "a video closed early leaves the offer open";
  revive.LeftBtnClick();  // no diamonds left
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));

  TimeTrialFuHuo::ShowTimeFuHuo(revive, callback);
  EXPECT_FALSE(o.activeSelf()) << "a third revive is refused without the panel";
  EXPECT_EQ(answers.back(), false);
  // The second offer ended with false, yet it used up a revive like the first one did.
  EXPECT_EQ(m_ads->fuhuoNum, 0);

  m_ads->fuhuoNum = 2;
  TimeTrialFuHuo::ShowTimeFuHuo(revive, callback);
  revive.RightBtnClick();
  m_video.finishVideo();
  EXPECT_EQ(answers.back(), true);
  // Only the finished video is counted; the one closed early during the second offer sent nothing.
  EXPECT_EQ(m_analytics.count("timetrial_5_rv"), 1);
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

class Decorations : public test::RewardsWorld {};

TEST_F(Decorations, TheStripRunsToTheEndRestsAndRunsBack) {
  GameObject& o = m_engine->createObject("Strip");
  auto& bar = o.addComponent<Slider>();
  auto& strip = o.addComponent<LunBo>();
  strip.scrollBar = &bar;
  // 25 frames of 0.02 make 0.5. The tolerance leaves room for an extra frame from the float sum in
  // runSeconds.
  runSeconds(0.5f, 0.02f);
  EXPECT_NEAR(bar.value(), 0.5f, 0.03f) << "0.02 a frame";
  runSeconds(0.6f, 0.02f);
  EXPECT_EQ(bar.value(), 1.0f) << "at the end within a second";
  // The end is reached after about 1.0 s, so this stops about 2.5 s into the rest. The next run
  // goes to about 4.0 s, well past the three seconds.
  runSeconds(2.4f, 0.02f);
  EXPECT_EQ(bar.value(), 1.0f) << "it rests about three seconds";
  runSeconds(1.5f, 0.02f);
  EXPECT_LT(bar.value(), 1.0f) << "then it runs back";
  EXPECT_FALSE(strip.flag);
}

TEST_F(Decorations, TheRingTurnsAndTheFlipbookStepsThroughItsFrames) {
  GameObject& ring = m_engine->createObject("Ring");
  ring.addComponent<CircleUtil>();
  runSeconds(0.2f, 0.02f);  // ten physics steps
  float z = ring.transform().localEulerAngles().z;
  // Angles are read back from 0 to 360, so ten degrees backwards arrive as 350 and become -10
  // here.
  if (z > 180.0f) z -= 360.0f;
  EXPECT_NEAR(z, -10.0f, 1.01f) << "one degree back per step";

  GameObject& o = m_engine->createObject("Flipbook");
  auto& sprite = o.addComponent<Sprite>();
  auto& book = o.addComponent<SpriteAni>();
  for (const char* name : {"f0", "f1", "f2"}) book.m_SpriteDatas.push_back({name, nullptr});
  book.mStrSpriteName = {"f0", "f1", "f2"};
  book.mSpriteScript = &sprite;
  runSeconds(0.5f, 0.05f);  // two whole ticks of 0.2 s
  EXPECT_EQ(book.SpritePos, 2);
  EXPECT_EQ(book.currentName(), "f2");
  // The time is now about 0.7 s: the third tick at 0.6 s wraps the position from 2 to 0, and the
  // fourth at 0.8 s is not yet due.
  runSeconds(0.2f, 0.05f);
  EXPECT_EQ(book.SpritePos, 0) << "back to the first frame after the last";
}

}  // namespace
}  // namespace cs
