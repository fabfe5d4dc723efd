#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// A family of rims the garage lists together.
class RimKeeper : public Component {
 public:
  std::string rimType;
  std::vector<Ref<GameObject>> rims;
};

}  // namespace cs
