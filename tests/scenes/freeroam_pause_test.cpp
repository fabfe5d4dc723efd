#include <gtest/gtest.h>

#include <string>

#include "driving/menu_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/rewarded_video_service.h"
#include "platform/ui/button.h"
#include "platform/vehicle/vehicle_controller.h"
#include "rewards/ads_control.h"
#include "rewards/rewarded_ad_timer.h"
#include "scene_session.h"
#include "state/the_manager.h"

namespace cs {
namespace {

constexpr const char* kPause = "click DrivingHud/Hud/PauseButton\nframes 2\n";
constexpr const char* kVideo =
    "click DrivingHud/PauseMenu/PauseCard/PauseGeneral/RewardedVideoButton\n";
constexpr const char* kMarket = "click DrivingHud/PauseMenu/PauseCard/PauseGeneral/MarketButton\n";
constexpr const char* kCloseMarket = "click MarketCanvas/Market/Panel/Header/CloseMarket\n";

// The open world's pause menu, played through its buttons, with a scripted video service and
// the advert glue the start scene would have left running.
class FreeroamPause : public ::testing::Test {
 protected:
  void SetUp() override {
    RewardedAdTimer::ResetForNewRun();
    ASSERT_TRUE(s.started()) << s.startError();
    run("scene Freeroam\nwait 0.5\n");
    s.engine().setService<RewardedVideoService>(&video);
    GameObject& glue = s.engine().createObject("AdsControl");
    auto& ads = glue.addComponent<AdsControl>();
    ads.loadGarageOnStart = false;
    run("frames 2\n");
    ads.isTest = false;  // the scripted service decides
    ASSERT_EQ(AdsControl::instance(), &ads);
  }
  MenuController& menu() {
    return *s.engine().find("MenuController")->getComponent<MenuController>();
  }
  bool shown(const char* name) {
    GameObject* o = s.engine().find(name);
    return o && o->activeInHierarchy();
  }
  void run(const std::string& script) { ASSERT_EQ(s.run(script), 0) << s.err(); }
  int cash() { return s.save().getInt("Cash"); }

  FakeRewardedVideo video;  // outlives the session that points at it
  SceneSession s;
};

TEST_F(FreeroamPause, AWatchedVideoPaysOnceAndEmptiesTheCooldown) {
  run(kPause);
  EXPECT_EQ(video.enteredScenarios.size(), 1u) << "the pause page told the video service";
  run(kVideo);
  ASSERT_TRUE(video.showing());
  EXPECT_EQ(cash(), 0) << "nothing before the video ends";
  video.finishVideo();
  EXPECT_EQ(cash(), MenuController::kRewardedVideoCash);
  EXPECT_TRUE(shown("RewardSuccess"));
  run("frames 2\n");
  EXPECT_FALSE(menu().rewardedVideoButton->interactable()) << "the cooldown starts again";
  run(kVideo);
  EXPECT_FALSE(video.showing()) << "an empty cooldown asks for no video";
  menu().HandleShowResult(true);  // a second report of the same video
  EXPECT_EQ(cash(), MenuController::kRewardedVideoCash);
}

TEST_F(FreeroamPause, AVideoThatFailsPaysNothing) {
  struct Case {
    const char* name;
    bool ready;
  };
  for (const Case& c : {Case{"closed early", true}, Case{"none ready", false}}) {
    SCOPED_TRACE(c.name);
    video.ready = c.ready;
    run(kPause);
    run(kVideo);
    video.closeVideo();
    run("frames 2\n");
    EXPECT_EQ(cash(), 0);
    EXPECT_FALSE(shown("RewardSuccess"));
    EXPECT_TRUE(menu().rewardedVideoButton->interactable()) << "the offer stays";
    run("click DrivingHud/PauseMenu/PauseCard/PauseGeneral/ResumeButton\nframes 2\n");
  }
}

TEST_F(FreeroamPause, TheMarketKeepsTheGameStoppedAndGivesThePausePageBack) {
  run(kPause);
  const Vec3 before = TheManager::carController->rigidbody()->position();
  run(kMarket);
  run("wait 0.5\n");
  EXPECT_TRUE(menu().marketOpen());
  EXPECT_TRUE(shown("MarketCanvas/Market"));
  EXPECT_FALSE(shown("DrivingHud/PauseMenu"));
  EXPECT_EQ(s.engine().time().timeScale(), 0.0f);
  EXPECT_FALSE(TheManager::carController->enabled());
  run(kCloseMarket);
  run("frames 2\n");
  EXPECT_FALSE(menu().marketOpen());
  EXPECT_FALSE(shown("MarketCanvas/Market"));
  EXPECT_TRUE(shown("DrivingHud/PauseMenu/PauseCard/PauseGeneral"));
  EXPECT_EQ(s.engine().time().timeScale(), 0.0f) << "still paused";
  EXPECT_EQ(TheManager::carController->rigidbody()->position(), before);
  run("click DrivingHud/PauseMenu/PauseCard/PauseGeneral/ResumeButton\nframes 2\n");
  EXPECT_EQ(s.engine().time().timeScale(), 1.0f);
}

TEST_F(FreeroamPause, TheMarketOpenedWhileDrivingGoesBackToDriving) {
  menu().OpenMarket();
  run("frames 3\n");
  EXPECT_EQ(s.engine().time().timeScale(), 0.0f);
  EXPECT_FALSE(shown("DrivingHud/Hud"));
  run(kCloseMarket);
  run("frames 2\n");
  EXPECT_EQ(s.engine().time().timeScale(), 1.0f);
  EXPECT_TRUE(shown("DrivingHud/Hud"));
  EXPECT_FALSE(shown("DrivingHud/PauseMenu"));
  EXPECT_TRUE(TheManager::carController->enabled());
}

}  // namespace
}  // namespace cs
