#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The cockpit parts some camera views show or hide.
class MiscPartKeeper : public Component {
 public:
  Ref<GameObject> steeringWheel;
  Ref<GameObject> speedometerParent;
};

}  // namespace cs
