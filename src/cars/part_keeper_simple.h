#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// Where a car's body parts and wheels hang: on the drivable car and on the menu model.
class PartKeeperSimple : public Component {
 public:
  Ref<GameObject> partsParentPosition;  ///< parent of the body parts
  /// Wheel mounts: front left, front right, rear left, rear right. Rims and tyres are built as
  /// their children.
  std::array<Ref<GameObject>, 4> wheelPositions;
  Ref<GameObject> roofScoopPosition;  ///< top of the roof
};

}  // namespace cs
