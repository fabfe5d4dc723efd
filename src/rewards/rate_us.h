#pragma once

#include "platform/core/component.h"

namespace cs {

/// The rate button: opens the game's store page (the configuration's store address) in the
/// desktop's browser.
class RateUs : public Component {
 public:
  /// False when there is no opener or the address was refused.
  bool RateToUs();
  void awake() override;
};

}  // namespace cs
