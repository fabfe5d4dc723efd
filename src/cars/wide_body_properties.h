#pragma once

#include "platform/core/component.h"

namespace cs {

/// How much a wide-body kit widens the track (multiplied by the car state's
/// `widthFactorForWideBodies` into metres per side).
class WideBodyProperties : public Component {
 public:
  float width = 0.0f;
};

}  // namespace cs
