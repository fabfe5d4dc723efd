#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cs {

class Engine;
class GameObject;
class SaveStore;

/// Where the garage meets the rest of the game's services: the shared market, the daily
/// sign-in panel, rewarded videos and analytics (through the advert glue `AdsControl`), outside
/// pages and the loading scene. Each call behaves as the game does when the service is missing
/// (no advert glue: no video is ever ready and events go nowhere), so the garage runs on its
/// own in tests. One file, so the services plug in here and nowhere else.
struct GarageLinks {
  /// Stands in for the advertising service in tests: decides whether a video of a placement
  /// is ready and rewards. Null: the advert glue decides (no glue, no video).
  static inline std::function<bool(std::string_view placement)> videoProvider;
  /// Hears every analytics event the garage logs, besides the glue (tests).
  static inline std::function<void(std::string_view event)> analyticsSink;

  /// A rewarded video of `placement` (a role of `AdPlacement`); `done` hears true on a reward,
  /// false at once when none is ready. A video the player closes early calls nothing.
  static void ShowVideoAd(std::string_view placement, std::function<void(bool)> done);
  /// A rewarded video could be shown now.
  static bool videoAvailable();
  static void SendEvent_analytics(std::string_view event);
  /// The internet is reachable (for the video warnings): a video service is there.
  static bool internetReachable();
  /// Reports entry into the garage's video placements.
  static void EnterAdScene();

  /// Opens the shared market (built under `parent` the first time in this scene) in market
  /// mode; returns it.
  static GameObject* showMarket(Engine& engine, GameObject& parent);
  static void hideMarket();
  /// The shared market is on screen.
  static bool marketShown();

  /// Leaves the garage for `scene` through "SceneLoader". A scene that does not exist yet is
  /// replaced by the test track, so every drive starts somewhere.
  static void loadScene(Engine& engine, const std::string& scene);
  /// The scene a drive on `scene` really starts.
  static std::string drivableScene(Engine& engine, const std::string& scene);
  /// The scene the loading scene will load.
  static const std::string& sceneNameToLoad();

  /// A trial car lasts one drive: once the garage opens again it goes back (ownership and "Test"
  /// 0, "CurrentCarID" "010"), as a scene-opener button does on the way out of a drive.
  static void endTrial(SaveStore& store);

  /// Opens an outside page (store, social pages) in the browser.
  static void openPage(Engine& engine, std::string_view address);
};

}  // namespace cs
