#pragma once

#include <functional>

#include "platform/core/component.h"

namespace cs {

/// Calls `onEnabled` every time its object is shown: how a controller that sits above a panel
/// hears that the panel opened.
class EnableHook : public Component {
 public:
  std::function<void()> onEnabled;
  void onEnable() override {
    if (onEnabled) onEnabled();
  }
};

}  // namespace cs
