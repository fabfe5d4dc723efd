#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// An offer that waits ten seconds each time it is shown, then hides itself, shows `gift1` and
/// clears the pending car-gift type (through `clearGiftType`).
class HiddenWait10Seconds : public Component {
 public:
  static constexpr float kWaitSeconds = 10.0f;

  Ref<GameObject> gift1;
  /// Sets the advert glue's pending car-gift type to 0.
  std::function<void()> clearGiftType;

  void onEnable() override;

 private:
  Routine waitThenSwap();
};

}  // namespace cs
