/*
 * Connects the garage to videos, analytics, the market, scene loading and the browser, so that its
 * menus need not know who provides them. Each call looks up its service when it runs and copes
 * with a missing one by reporting failure, using a fallback or doing nothing. For videos, an
 * installed videoProvider takes the place of AdsControl.
 */
#include "garage/garage_rewards_links.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/services/web_opener.h"
#include "platform/ui/ui_builder.h"
#include "rewards/ads_control.h"
#include "rewards/market_panel.h"
#include "rewards/shop_manager.h"
#include "state/ad_placements.h"
#include "state/scene_loader_manager.h"
#include "state/scene_names.h"
#include "state/scene_opener_button.h"
#include "state/the_manager.h"

namespace cs {
namespace {

constexpr const char* kFallbackScene = "TestTrack";
/// The kind of scene entry the glue reports for the rewarded placements.
constexpr int kRewardedEntry = 2;

}  // namespace

// Without AdsControl the answer comes before this returns: the provider's result, or false when
// there is neither. Callers must therefore be ready for done to run inside the call. An empty done
// is accepted on those paths.
void GarageLinks::ShowVideoAd(std::string_view placement, std::function<void(bool)> done) {
  if (videoProvider) {
    if (done) done(videoProvider(placement));
    return;
  }
  if (AdsControl* ads = AdsControl::instance()) {
    ads->ShowVideoAd(placement, std::move(done));
    return;
  }
  if (done) done(false);
}

bool GarageLinks::videoAvailable() {
  if (videoProvider) return videoProvider({});
  const AdsControl* ads = AdsControl::instance();
  return ads && ads->isHasRewardVideo();
}

// The sink does not replace AdsControl here: when both exist, both receive the event.
void GarageLinks::SendEvent_analytics(std::string_view event) {
  if (analyticsSink) analyticsSink(event);
  if (AdsControl* ads = AdsControl::instance()) ads->SendEvent_analytics(event);
}

// No connection is tested; being able to show a video stands for being online.
bool GarageLinks::internetReachable() {
  return videoAvailable();
}

void GarageLinks::EnterAdScene() {
  if (AdsControl* ads = AdsControl::instance())
    for (std::string_view placement :
         {AdPlacement::kGarageFreeGold, AdPlacement::kGarageFreeDiamonds,
          AdPlacement::kGarageTryCar, AdPlacement::kGarageCustomization})
      ads->EnterAdScene(kRewardedEntry, placement);
}

// The result is read back from TheManager after building, so it can be null if no market was
// registered there.
GameObject* GarageLinks::showMarket(Engine& engine, GameObject& parent) {
  if (AdsControl* ads = AdsControl::instance()) ads->marketType = 1;
  UiBuilder b(engine);
  OpenMarket(b, parent, 1);
  return TheManager::marketParent.get();
}

// The shop closes its own market when it exists; otherwise the panel is simply hidden.
void GarageLinks::hideMarket() {
  if (ShopManager* shop = TheManager::shopManager.get())
    shop->CloseMarket();
  else if (GameObject* market = TheManager::marketParent.get())
    market->setActive(false);
}

bool GarageLinks::marketShown() {
  const GameObject* market = TheManager::marketParent.get();
  return market && market->activeInHierarchy();
}

std::string GarageLinks::drivableScene(Engine& engine, const std::string& scene) {
  return engine.scenes().has(scene) ? scene : std::string(kFallbackScene);
}

const std::string& GarageLinks::sceneNameToLoad() {
  return SceneLoaderManager::sceneNameToLoad;
}

// The target is stored first because the direct load below reads it back. The time scale returns
// to 1 so that a paused or slowed game does not carry over into the next scene. Without the loader
// scene, the target is loaded directly.
void GarageLinks::loadScene(Engine& engine, const std::string& scene) {
  SceneLoaderManager::sceneNameToLoad = drivableScene(engine, scene);
  engine.time().setTimeScale(1.0f);
  if (engine.scenes().has(SceneName::kSceneLoader))
    engine.scenes().load(SceneName::kSceneLoader);
  else
    engine.scenes().load(SceneLoaderManager::sceneNameToLoad);
}

void GarageLinks::endTrial(SaveStore& store) {
  SceneOpenerButton::ResetGiftCar(store);
}

void GarageLinks::openPage(Engine& engine, std::string_view address) {
  if (WebOpener* web = engine.service<WebOpener>()) {
    web->open(address);
    return;
  }
  // With no browser service the address is only logged, and the caller is not told.
  Log::info("No browser to open " + std::string(address));
}

}  // namespace cs
