#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// The car's lamp flares by group; each group object holds its flares as children, so a group
/// is switched on or off with its object.
class LensFlaresArray : public Component {
 public:
  Ref<GameObject> brakelights;
  Ref<GameObject> headlights;
  Ref<GameObject> reverselights;
  Ref<GameObject> indicators;
  Ref<GameObject> backlights;
};

}  // namespace cs
