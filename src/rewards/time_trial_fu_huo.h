#pragma once

#include <functional>

#include "platform/core/component.h"

namespace cs {

/// The time trial's revive offer: pay a diamond or watch a video for five more seconds, or
/// decline. The caller's callback hears the answer once.
class TimeTrialFuHuo : public Component {
 public:
  std::function<void(bool)> act;

  /// Takes the callback; the caller then shows the panel.
  void Init(std::function<void(bool)> callback) { act = std::move(callback); }
  /// Pays one diamond if there is one (true), else refuses (false); hides the panel.
  void LeftBtnClick();
  /// Asks for a revive video; the result goes to the callback and the panel hides. A video
  /// closed early leaves the panel open.
  void RightBtnClick();
  /// Declines: false, and the panel hides.
  void OnCloseClick();

  /// What the driving scene's `ShowTimeFuHuo` does: false at once with no revives left,
  /// otherwise one revive is used and `panel` is shown with `callback`.
  static void ShowTimeFuHuo(TimeTrialFuHuo& panel, std::function<void(bool)> callback);

  void onEnable() override;

 private:
  void answer(bool result);
};

}  // namespace cs
