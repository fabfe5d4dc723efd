#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// Puts the current car's menu model on show where a scene wants one (the loading screen's
/// car, a menu backdrop): at creation it builds the saved current car at `carPosition`.
class PerformanceManager : public Component {
 public:
  Ref<GameObject> car;           ///< the menu model built, once built
  Ref<GameObject> carPosition;   ///< where it stands; nothing is built without it
  std::string currentPartsName;  ///< the name of the parts built ("010_PartsSimple")

  void awake() override;
};

}  // namespace cs
