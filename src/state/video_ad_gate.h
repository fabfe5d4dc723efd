#pragma once

#include <functional>
#include <string_view>

namespace cs {

/// How scenes ask for a rewarded video without knowing the advert glue: the long-lived
/// `AdsControl` puts itself in as the engine's `VideoAdGate` service while it lives.
class VideoAdGate {
 public:
  virtual ~VideoAdGate() = default;
  /// Asks for a video at a placement role (`AdPlacement`). `callback` gets true once when the
  /// reward was earned, false at once when no video is ready, and is never called when the
  /// player closes the video early.
  virtual void ShowVideoAd(std::string_view placement, std::function<void(bool)> callback) = 0;
  /// Reports entry into a placement's offer screen (kind 2; other kinds report nothing).
  virtual void EnterAdScene(int kind, std::string_view placement) = 0;
};

}  // namespace cs
