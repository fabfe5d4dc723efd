/*
 * Plays the open world's pause menu and HUD offers through their buttons and checks money, sound,
 * time scale and which panels show. The fixture loads Freeroam, then hands the engine a fake video
 * service and creates the AdsControl object, so a test decides itself when a video finishes or is
 * closed early. Rewards are read back from the session's save, while the cooldown, the drift flags
 * and the watched flag are static and have to be put back by hand. Many checks come in pairs, one
 * while paused and one after resuming, because the menu must restore what it stopped.
 */
#include <gtest/gtest.h>

#include <string>

#include "cars/current_car.h"
#include "driving/menu_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/services/rewarded_video_service.h"
#include "platform/ui/button.h"
#include "platform/vehicle/vehicle_controller.h"
#include "rewards/ads_control.h"
#include "rewards/rewarded_ad_timer.h"
#include "scene_session.h"
#include "state/scene_loader_manager.h"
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
    // The cooldown is static, so a video watched in an earlier test would otherwise leave it empty
    // here and the offer refused.
    RewardedAdTimer::ResetForNewRun();
    ASSERT_TRUE(s.started()) << s.startError();
    run("scene Freeroam\nwait 0.5\n");
    s.engine().setService<RewardedVideoService>(&video);
    GameObject& glue = s.engine().createObject("AdsControl");
    auto& ads = glue.addComponent<AdsControl>();
    // Set before any frame runs, so the component already has it when the scene first updates.
    ads.loadGarageOnStart = false;
    run("frames 2\n");
    ads.isTest = false;  // the scripted service decides
    // Later tests read the gift state through instance(), so it has to be the component made here.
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

  // Members are destroyed in reverse order of declaration, so this has to stay above the session.
  FakeRewardedVideo video;  // outlives the session that points at it
  SceneSession s;
};

TEST_F(FreeroamPause, AWatchedVideoPaysOnceAndEmptiesTheCooldown) {
  run(kPause);
  EXPECT_EQ(video.enteredScenarios.size(), 1u) << "the pause page told the video service";
  run(kVideo);
  ASSERT_TRUE(video.showing());
  EXPECT_EQ(cash(), 0) << "nothing before the video ends";
  // The payment is made inside this call: the cash and the success panel are checked before
  // another frame runs. Only the button's state needs the two frames further down.
  video.finishVideo();
  EXPECT_EQ(cash(), MenuController::kRewardedVideoCash);
  EXPECT_TRUE(shown("RewardSuccess"));
  run("frames 2\n");
  EXPECT_FALSE(menu().rewardedVideoButton->interactable()) << "the cooldown starts again";
  run(kVideo);
  EXPECT_FALSE(video.showing()) << "an empty cooldown asks for no video";
  // Calling the handler directly goes round the disabled button, so this checks that the handler
  // itself refuses to pay on an empty cooldown.
  menu().HandleShowResult(true);  // a second report of the same video
  EXPECT_EQ(cash(), MenuController::kRewardedVideoCash);
}

TEST_F(FreeroamPause, AVideoThatFailsPaysNothing) {
  struct Case {
    const char* name;
    bool ready;
  };
  // Both cases share one session. Each ends by resuming, so that the HUD's pause button is there
  // for the next one, and the cash has to stay at 0 throughout.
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
  // Compared later without a tolerance, so not even one physics step may move the car while the
  // market is open or after it closes.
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
  // Closing the market returns to the state it was opened from. Here that is the pause page, so
  // time stays at 0 until Resume is clicked.
  EXPECT_EQ(s.engine().time().timeScale(), 0.0f) << "still paused";
  EXPECT_EQ(TheManager::carController->rigidbody()->position(), before);
  run("click DrivingHud/PauseMenu/PauseCard/PauseGeneral/ResumeButton\nframes 2\n");
  EXPECT_EQ(s.engine().time().timeScale(), 1.0f);
}

TEST_F(FreeroamPause, TheMarketOpenedWhileDrivingGoesBackToDriving) {
  // Opened by a direct call while the game is running, so closing has to set the time scale back
  // to 1 and show the HUD, not the pause page.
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

constexpr const char* kSettings = "click DrivingHud/PauseMenu/PauseCard/SettingsTab\nframes 1\n";

// The music loops from the start and goes quiet under the pause menu, with every sound of
// the car; resuming brings both back.
TEST_F(FreeroamPause, TheMusicAndTheCarGoQuietWhilePaused) {
  AudioSource* music = menu().musicAudioSource.get();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  const auto carSounds = [] {
    int playing = 0;
    // The conditional applies to the whole "enabled and playing" test, so each source adds 1 or 0.
    // A source that is playing but disabled is not counted.
    for (AudioSource* a : CurrentCar::carObject->getComponentsInChildren<AudioSource>(true))
      playing += a->enabled() && a->isPlaying() ? 1 : 0;
    return playing;
  };
  run("input gas 1\nwait 0.5\n");
  const int driving = carSounds();
  // If nothing were playing before the pause, the count of 0 during it would prove nothing.
  ASSERT_GT(driving, 0) << "the engine is heard";
  run(kPause);
  // The music is judged by its mute flag and the car by its number of playing sources, since the
  // two are silenced in different ways.
  EXPECT_TRUE(music->mute());
  EXPECT_EQ(carSounds(), 0);
  run("click DrivingHud/PauseMenu/PauseCard/PauseGeneral/ResumeButton\nwait 0.3\n");
  EXPECT_FALSE(music->mute());
  EXPECT_GT(carSounds(), 0) << "the engine again";
}

// Paused in the middle of a drift, the score pop-up and the cash bonus stay away from the
// pause page however long it is open, and the drift goes on scoring once the game resumes.
TEST_F(FreeroamPause, ADriftInProgressKeepsItsPopUpOffThePausePage) {
  Rigidbody& body = *TheManager::carController->rigidbody();
  body.teleport({260.0f, 0.05f, -20.0f}, quatFromEulerDegrees({0.0f, 90.0f, 0.0f}));
  // Three seconds of gas build up speed, then steering with 0.4 s of handbrake breaks the rear
  // loose. Gas and steer are not reset, so they keep the slide going after the handbrake is
  // released.
  run("input gas 1\nwait 3\ninput steer 1\ninput handbrake 1\nwait 0.4\ninput handbrake 0\n");
  // Runs at most 40 times 5 frames and stops as soon as the score reaches 25, so that the pause
  // falls inside a drift that is still open.
  for (int i = 0; i < 40 && menu().scoreToShow < 25.0f; ++i) run("frames 5\n");
  ASSERT_TRUE(menu().driftActivated);
  ASSERT_TRUE(menu().cashBonusActive) << "far enough to earn a bonus";
  ASSERT_TRUE(shown("DrivingHud/ScorePopup"));
  run(kPause);
  run("frames 30\n");
  EXPECT_FALSE(shown("DrivingHud/ScorePopup"));
  EXPECT_FALSE(shown("DrivingHud/CashBonus"));
  // Read while paused. After resuming the score may have grown but must not be lower, which would
  // mean that the pause had closed or restarted the drift.
  const float score = menu().scoreToShow;
  run("click DrivingHud/PauseMenu/PauseCard/PauseGeneral/ResumeButton\nframes 2\n");
  EXPECT_TRUE(shown("DrivingHud/ScorePopup")) << "the drift is still on";
  EXPECT_GE(menu().scoreToShow, score);
}

// Each toggle of the settings page shows how it stands, and flips with its button.
TEST_F(FreeroamPause, EachToggleShowsItsOnOrOffMarker) {
  struct Case {
    const char* button;
    // Pointers to members let the table name the two marker fields once, and m.*c.on then picks
    // that field from the live menu.
    Ref<GameObject> MenuController::*on;
    Ref<GameObject> MenuController::*off;
  };
  const Case cases[] = {
      {"AbsButton", &MenuController::absOnObject, &MenuController::absOffObject},
      {"EspButton", &MenuController::espOnObject, &MenuController::espOffObject},
      {"HeadLightsButton", &MenuController::headlightsOnObject,
       &MenuController::headlightsOffObject},
      {"DriftGripButton", &MenuController::driftOnObject, &MenuController::gripOnObject},
  };
  run(kPause);
  run(kSettings);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    MenuController& m = menu();
    const bool wasOn = (m.*c.on)->activeSelf();
    // The two states must differ, so exactly one marker is active before the click.
    EXPECT_NE(wasOn, (m.*c.off)->activeSelf()) << "one marker at a time";
    run(std::string("click DrivingHud/PauseMenu/PauseCard/PauseSettings/") + c.button +
        "\nframes 1\n");
    EXPECT_NE((m.*c.on)->activeSelf(), wasOn);
    // The off marker stood at the opposite of wasOn, so it must now equal wasOn. With wasOn true,
    // the on marker goes to false and the off marker from false to true.
    EXPECT_NE((m.*c.off)->activeSelf(), !wasOn);
  }
  // Each button was clicked once, so the lights and the extreme drift mode, both off at the start,
  // must now be on.
  EXPECT_TRUE(menu().headLightsOn);
  EXPECT_EQ(menu().headLightButton->color(), menu().headLightOnColor) << "the HUD button is lit";
  EXPECT_TRUE(TheManager::driftExtremeMode);
  // These flags are static and would change how the car drives in later tests.
  TheManager::driftExtremeMode = TheManager::driftMode = false;
}

TEST_F(FreeroamPause, RestartFadesOutAndLoadsThisSceneThroughTheLoadingScene) {
  run(kPause);
  run("click DrivingHud/PauseMenu/PauseCard/PauseGeneral/RestartButton\nframes 2\n");
  EXPECT_TRUE(menu().leaving());
  EXPECT_TRUE(shown("DrivingHud/SceneLoadFade"));
  menu().RestartGameButton();  // pressed again during the fade: still one restart
  // Two frames after the click the fade is still running and the old scene must still be active.
  // The change comes only within the 0.35 s that follow.
  EXPECT_EQ(s.engine().scenes().activeScene(), "Freeroam");
  run("wait 0.35\n");
  EXPECT_EQ(s.engine().scenes().activeScene(), "SceneLoader");
  EXPECT_EQ(SceneLoaderManager::sceneNameToLoad, "Freeroam");
}

TEST_F(FreeroamPause, TheHudsOwnVideoPaysOnceAndIsGoneForTheRun) {
  // The flag is static. It is cleared here so that the offer counts as unwatched, and again at the
  // end so that later tests get the offer too.
  TheManager::rewardedGameplayWatched = false;
  ASSERT_TRUE(shown("DrivingHud/Hud/GameplayVideoButton"));
  run("click DrivingHud/Hud/GameplayVideoButton\n");
  ASSERT_TRUE(video.showing());
  video.finishVideo();
  run("frames 2\n");
  EXPECT_EQ(cash(), MenuController::kRewardedVideoCash);
  EXPECT_FALSE(shown("DrivingHud/Hud/GameplayVideoButton"));
  EXPECT_TRUE(TheManager::rewardedGameplayWatched);
  // A fresh load of the scene builds a new HUD, so the button can stay away only because of the
  // static flag, not because the old button was hidden.
  run("scene Freeroam\nframes 2\n");
  EXPECT_FALSE(shown("DrivingHud/Hud/GameplayVideoButton")) << "not back in the next drive";
  TheManager::rewardedGameplayWatched = false;
}

// The gift offer grows with what the car picks up: a cash note, then a diamond, make it the big
// gift, which a watched video pays in full and then starts afresh.
TEST_F(FreeroamPause, TheGiftGrowsWithThePickupsAndAWatchedVideoPaysIt) {
  ASSERT_TRUE(shown("DrivingHud/Hud/GiftButton"));
  run("input gas 1\nwait 5\ninput gas 0\n");  // the first note on the start road
  ASSERT_EQ(cash(), 200);
  // The note alone raises the gift to 2 and the diamond then raises it to 3. The order matters, as
  // each step is checked by its number.
  EXPECT_EQ(AdsControl::instance()->carColectType, 2);
  EXPECT_TRUE(shown("DrivingHud/Hud/BigGiftButton"));
  EXPECT_FALSE(shown("DrivingHud/Hud/GiftButton"));
  Rigidbody& body = *TheManager::carController->rigidbody();
  body.teleport({0.0f, 0.05f, 48.0f}, Quat(1.0f, 0.0f, 0.0f, 0.0f));  // before the first diamond
  // At 8 m/s the car covers up to 12 m in the 1.5 s that follow, from z 48 to about z 60, which
  // takes it over the diamond.
  body.setVelocity({0.0f, 0.0f, 8.0f});
  run("wait 1.5\n");
  ASSERT_EQ(s.save().getInt("Diamond"), 1);
  EXPECT_EQ(AdsControl::instance()->carColectType, 3);

  run("click DrivingHud/Hud/BigGiftButton\nframes 1\n");
  EXPECT_TRUE(shown("DrivingHud/GiftOffer/Bonus/Diamonds"));
  EXPECT_TRUE(shown("DrivingHud/GiftOffer/Bonus/Cash"));
  EXPECT_FALSE(shown("DrivingHud/GiftOffer/Plain"));
  run("click DrivingHud/GiftOffer/WatchButton\n");
  ASSERT_TRUE(video.showing());
  EXPECT_EQ(video.shownPlacements.back(), "pickupOfferBonus");
  video.finishVideo();
  run("frames 1\n");
  // The diamond picked up on the road plus 5 from the gift make 6, and the note's 200 plus 1000
  // from the gift make 1200.
  EXPECT_EQ(s.save().getInt("Diamond"), 6);
  EXPECT_EQ(cash(), 1200);
  EXPECT_TRUE(shown("DrivingHud/GiftSuccess/Diamonds"));
  EXPECT_TRUE(shown("DrivingHud/GiftSuccess/Cash"));
  EXPECT_EQ(AdsControl::instance()->carColectType, 0) << "the next gift starts plain";
  EXPECT_TRUE(shown("DrivingHud/Hud/GiftButton"));
}

TEST_F(FreeroamPause, TheGiftPaysNothingForAFailedVideoOrAnEmptyCooldown) {
  struct Case {
    const char* name;
    bool finished;
    float cooldown;
  };
  // A payout needs both a finished video and a full cooldown. Each case breaks one of the two and
  // keeps the other.
  for (const Case& c : {Case{"closed early", false, 1.0f}, Case{"cooldown not full", true, 0.5f}}) {
    SCOPED_TRACE(c.name);
    menu().OpenGiftOffer();
    run("click DrivingHud/GiftOffer/WatchButton\n");
    ASSERT_TRUE(video.showing());
    EXPECT_EQ(video.shownPlacements.back(), "pickupOfferPlain");
    // Set after the video has started, so it is the value at the moment the result arrives that
    // decides the payout.
    RewardedAdTimer::value = c.cooldown;
    if (c.finished)
      video.finishVideo();
    else
      video.closeVideo();
    run("frames 1\n");
    EXPECT_EQ(s.save().getInt("Diamond"), 0);
    EXPECT_FALSE(shown("DrivingHud/GiftSuccess"));
  }
  // With both conditions met the same steps do pay, which shows that the two refusals above came
  // from the conditions and not from the set-up.
  RewardedAdTimer::value = 1.0f;
  menu().OpenGiftOffer();
  run("click DrivingHud/GiftOffer/WatchButton\n");
  video.finishVideo();
  EXPECT_EQ(s.save().getInt("Diamond"), 1) << "the plain gift";
  EXPECT_TRUE(shown("DrivingHud/GiftSuccess/Normal"));
}

}  // namespace
}  // namespace cs
