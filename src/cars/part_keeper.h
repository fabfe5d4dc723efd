#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The swappable body parts of a car for the parts menu: each list holds the choices of one
/// slot, of which one is shown.
class PartKeeper : public Component {
 public:
  std::string carPartNo;
  Ref<GameObject> partsParent;
  std::array<Ref<GameObject>, 4>
      wheelPositions;  ///< front left, front right, rear left, rear right
  std::vector<Ref<GameObject>> hoods;
  std::vector<Ref<GameObject>> backBumpers;
  std::vector<Ref<GameObject>> frontBumpers;
  std::vector<Ref<GameObject>> sidePanels;
  std::vector<Ref<GameObject>> wideBodies;
  std::vector<Ref<GameObject>> windows;
  Ref<GameObject> roofScoopsParent;
};

}  // namespace cs
