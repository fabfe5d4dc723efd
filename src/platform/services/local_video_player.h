#pragma once

#include "platform/core/object.h"
#include "platform/services/rewarded_video_service.h"

namespace cs {

class Engine;
class SponsoredClipView;

/// The desktop's rewarded videos: a full-screen sponsored clip of our own (an animated card drawn
/// by the UI over everything, with a countdown and a close button), about five seconds long.
/// Watched to the end it reports the reward once; closed early it reports nothing. The clip runs
/// in real time, so it plays while the game is paused, and survives scene loads.
///
/// With `available` false it stands for a machine with no video ready: `isReady` is false and
/// `load` only counts the request.
class LocalVideoPlayer final : public RewardedVideoService {
 public:
  /// Seconds a clip runs before the reward is earned.
  static constexpr float kClipSeconds = 5.0f;

  LocalVideoPlayer(Engine& engine, bool available = true);
  ~LocalVideoPlayer() override;

  bool isReady() const override;
  void load() override;
  void show(std::string_view placement, std::function<void()> onRewarded) override;
  void enterScenario(std::string_view) override {}

  /// The clip on screen, or null.
  SponsoredClipView* showing() const { return m_clip.get(); }
  int loadRequests() const { return m_loadRequests; }

 private:
  Engine& m_engine;
  bool m_available;
  int m_loadRequests = 0;
  Ref<SponsoredClipView> m_clip;
};

}  // namespace cs
