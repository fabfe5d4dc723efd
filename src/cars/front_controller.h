#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The front choices of a car's parts menu; data only.
class FrontController : public Component {
 public:
  std::vector<Ref<GameObject>> fronts;
};

}  // namespace cs
