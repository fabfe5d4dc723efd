#include "garage/garage_rewards_links.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/save/save_store.h"
#include "state/first_run.h"
#include "state/the_manager.h"

namespace cs {
namespace {

constexpr const char* kLoaderScene = "SceneLoader";
constexpr const char* kFallbackScene = "TestTrack";

}  // namespace

void GarageLinks::ShowVideoAd(std::string_view placement, const std::function<void(bool)>& done) {
  const bool rewarded = videoProvider && videoProvider(placement);
  if (done) done(rewarded);
}

bool GarageLinks::videoAvailable(std::string_view placement) {
  return videoProvider && videoProvider(placement);
}

void GarageLinks::SendEvent_analytics(std::string_view event) {
  if (analyticsSink) analyticsSink(event);
}

bool GarageLinks::internetReachable() {
  return false;
}

void GarageLinks::EnterAdScene() {}

GameObject* GarageLinks::showMarket(Engine&, GameObject* garageFrame) {
  if (!garageFrame) return nullptr;
  garageFrame->setActive(true);
  TheManager::AlphaTweener(*garageFrame);
  return garageFrame;
}

void GarageLinks::hideMarket(Engine&, GameObject* garageFrame) {
  if (garageFrame) garageFrame->setActive(false);
}

bool GarageLinks::showSignIn(Engine&, GameObject* garagePanel) {
  if (!garagePanel) return false;
  garagePanel->setActive(true);
  TheManager::AlphaTweener(*garagePanel);
  return true;
}

std::string GarageLinks::drivableScene(Engine& engine, const std::string& scene) {
  return engine.scenes().has(scene) ? scene : std::string(kFallbackScene);
}

void GarageLinks::loadScene(Engine& engine, const std::string& scene) {
  sceneNameToLoad = drivableScene(engine, scene);
  if (engine.scenes().has(kLoaderScene))
    engine.scenes().load(kLoaderScene);
  else
    engine.scenes().load(sceneNameToLoad);
}

bool GarageLinks::endTrial(SaveStore& store) {
  const std::string id = store.getString("CurrentCarID");
  if (id.empty() || store.getInt(id + "Test") != 1) return false;
  SaveTransaction transaction(store);
  store.setInt(id, 0);
  store.setInt(id + "Test", 0);
  store.setString("CurrentCarID", kFirstCarID);
  transaction.commit();
  return true;
}

void GarageLinks::openPage(std::string_view address) {
  if (address.substr(0, 8) != "https://") {
    Log::warning("Not opening a page that is not https: " + std::string(address));
    return;
  }
  Log::info("Open page: " + std::string(address));
}

}  // namespace cs
