#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The roof choices of a car's parts menu; data only.
class RoofController : public Component {
 public:
  std::vector<Ref<GameObject>> roofs;
};

}  // namespace cs
