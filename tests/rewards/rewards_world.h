#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "cars/assembly/car_assembly.h"
#include "cars/car_content.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/services/analytics_service.h"
#include "platform/services/game_config.h"
#include "platform/services/rewarded_video_service.h"
#include "platform/ui/ui_builder.h"
#include "rewards/ads_control.h"
#include "state/recording_save_store.h"
#include "state/the_manager.h"

namespace cs::test {

/// The reward panels on their own: an engine with a clock the test sets, an in-memory save
/// that can be killed mid-write, the car catalogue, a scripted video service, recorded
/// analytics and a live `AdsControl` that stays put (it does not load the garage). Panels are
/// built into the scene "Panel" by `open`, as a scene would build them.
class RewardsWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Desc desc;
    desc.seed = 7;
    auto clock = std::make_unique<FakeClock>(DateTime{2026, 5, 10, 9, 0, 0});
    m_clock = clock.get();
    desc.clock = std::move(clock);
    m_engine = std::make_unique<Engine>(std::move(desc));
    TheManager::attach(m_store);
    TheManager::currentCarID = "010";
    TheManager::trafficMode = false;
    TheManager::setGameTimeSource([this] { return m_engine->time().time(); });
    registerCarContent(m_engine->resources());
    CarAssembly::install(m_engine->resources());
    m_engine->setService<RewardedVideoService>(&m_video);
    m_engine->setService<AnalyticsService>(&m_analytics);
    m_engine->setService<GameConfig>(&m_config);
    startAds();
  }
  void TearDown() override {
    m_engine->clear();
    m_engine.reset();
    TheManager::setGameTimeSource(nullptr);
    TheManager::detach();
  }

  /// A new run: the long-lived object created again (as at a program start).
  void startAds() {
    if (AdsControl* old = AdsControl::instance()) m_engine->destroyImmediate(old->gameObject());
    GameObject& o = m_engine->createObject("AdsControl");
    m_ads = &o.addComponent<AdsControl>();
    m_ads->loadGarageOnStart = false;
  }

  /// Loads a scene "Panel" (or `scene`) that builds with `build` on a canvas, then runs a frame
  /// so every start step has run.
  void open(std::function<void(UiBuilder&, GameObject&)> build, const char* scene = "Panel") {
    m_engine->scenes().registerScene(scene, [build](Engine& e) {
      UiBuilder b(e);
      build(b, b.canvas("Canvas").gameObject());
    });
    m_engine->scenes().loadNow(scene);
    frame();
  }
  void frame(float seconds = 1.0f / 30.0f) { m_engine->frame(seconds); }
  void runSeconds(float seconds, float step = 1.0f / 30.0f) {
    for (float t = 0; t < seconds; t += step) m_engine->frame(step);
  }
  bool shown(const char* path) const {
    GameObject* o = m_engine->find(path);
    return o && o->activeInHierarchy();
  }

  RecordingSaveStore m_store;
  FakeClock* m_clock = nullptr;
  std::unique_ptr<Engine> m_engine;
  FakeRewardedVideo m_video;
  RecordingAnalytics m_analytics;
  GameConfig m_config;
  AdsControl* m_ads = nullptr;
};

}  // namespace cs::test
