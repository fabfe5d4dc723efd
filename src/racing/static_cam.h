#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;

/// A fixed trackside camera that turns to follow its target.
class StaticCam : public Component {
 public:
  bool TrackTarget = true;
  Ref<GameObject> target;

  void lateUpdate() override;
};

}  // namespace cs
