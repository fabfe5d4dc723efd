#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cs {

class Engine;
class GameObject;
class SaveStore;

/// Where the garage meets the rest of the game's services: the shared market overlay, the daily
/// sign-in panel, rewarded videos, analytics and the loading scene. Each call behaves as the
/// game does when that service is missing (no video ready: the callback hears false at once; no
/// shared market: the garage's own market frame shows), so the garage runs complete on its own.
/// One file, so the services plug in here and nowhere else.
struct GarageLinks {
  /// Rewarded-video placements of the garage.
  static constexpr std::string_view kTryCarPlacement = "garage_try_car";
  static constexpr std::string_view kCashPlacement = "garage_cash";
  static constexpr std::string_view kDiamondPlacement = "garage_diamond";
  static constexpr std::string_view kLeftVideoPlacement = "garage_left_video";

  /// Stands in for the advertising service (tests, a desktop build without videos): decides
  /// whether a video is ready and whether it rewards. Null: no video is ever ready.
  static inline std::function<bool(std::string_view placement)> videoProvider;
  /// Hears every analytics event the garage logs (null: events go nowhere).
  static inline std::function<void(std::string_view event)> analyticsSink;
  /// The scene the loading scene loads next (the loader's own field once it exists).
  static inline std::string sceneNameToLoad;

  /// A rewarded video of `placement`; `done` hears true on a reward, false at once when none is
  /// ready. A video the player closes early calls nothing.
  static void ShowVideoAd(std::string_view placement, const std::function<void(bool)>& done);
  /// A video of `placement` could be shown now.
  static bool videoAvailable(std::string_view placement);
  static void SendEvent_analytics(std::string_view event);
  /// The internet is reachable (for the video warnings).
  static bool internetReachable();
  /// Reports entry into the garage's video placements.
  static void EnterAdScene();

  /// Shows the market overlay: the shared one when the game has it, else `garageFrame`.
  /// Returns the overlay shown (null when neither exists).
  static GameObject* showMarket(Engine& engine, GameObject* garageFrame);
  static void hideMarket(Engine& engine, GameObject* garageFrame);
  /// Opens the daily sign-in panel when the game has one (`garagePanel` is the garage's slot
  /// for it); false when there is none.
  static bool showSignIn(Engine& engine, GameObject* garagePanel);

  /// Leaves the garage for `scene`: through "SceneLoader" when it exists, else straight. A scene
  /// that does not exist yet is replaced by the test track, so every drive starts somewhere.
  static void loadScene(Engine& engine, const std::string& scene);
  /// The scene a drive on `scene` really starts.
  static std::string drivableScene(Engine& engine, const std::string& scene);

  /// A trial car's trial is over once the garage is entered again: its ownership and "Test"
  /// go back to 0 and "CurrentCarID" to "010", in one transaction. True when one ended.
  static bool endTrial(SaveStore& store);

  /// Opens an outside page (store, social pages); only https addresses are opened.
  static void openPage(std::string_view address);
};

}  // namespace cs
