#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The spoiler choices of a car's parts menu; data only.
class SpoilerController : public Component {
 public:
  std::vector<Ref<GameObject>> spoilers;
};

}  // namespace cs
