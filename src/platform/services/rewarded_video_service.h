#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

/// The advertising service's rewarded videos, as the game uses them. One video is shown at a
/// time; `show` reports the reward through its callback exactly once when the video was watched
/// to the end, and never when the player closed it early or it failed to show.
class RewardedVideoService {
 public:
  virtual ~RewardedVideoService() = default;
  /// A video is loaded and can be shown now.
  virtual bool isReady() const = 0;
  /// Asks for a new video to be loaded (and reloaded after each show).
  virtual void load() = 0;
  /// Shows the loaded video for a placement id. `onRewarded` runs once, on the main thread, when
  /// the player watched it to the end. Without a ready video nothing is shown or called.
  virtual void show(std::string_view placement, std::function<void()> onRewarded) = 0;
  /// The player entered the screen of a rewarded placement (reporting only).
  virtual void enterScenario(std::string_view placement) = 0;
};

/// A scripted stand-in for tests: ready or not as told; a shown video waits until the test calls
/// `finishVideo` (watched) or `closeVideo` (closed early).
class FakeRewardedVideo final : public RewardedVideoService {
 public:
  bool ready = true;
  int loadRequests = 0;
  std::vector<std::string> shownPlacements;
  std::vector<std::string> enteredScenarios;

  bool isReady() const override { return ready; }
  void load() override { ++loadRequests; }
  void show(std::string_view placement, std::function<void()> onRewarded) override {
    if (!ready) return;
    shownPlacements.emplace_back(placement);
    m_pending = std::move(onRewarded);
  }
  void enterScenario(std::string_view placement) override {
    enteredScenarios.emplace_back(placement);
  }
  bool showing() const { return static_cast<bool>(m_pending); }
  /// The video ran to its end: the reward is reported once.
  void finishVideo() {
    auto reward = std::move(m_pending);
    m_pending = nullptr;
    if (reward) reward();
  }
  /// The player closed the video early: nothing is reported.
  void closeVideo() { m_pending = nullptr; }

 private:
  std::function<void()> m_pending;
};

}  // namespace cs
