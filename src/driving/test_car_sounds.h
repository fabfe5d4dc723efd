#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class AudioSource;
class VehicleController;

/// The test car's engine note: each frame the loop takes the pitch and volume the car's
/// controller gives its revs and throttle.
class TestCarSounds : public Component {
 public:
  Ref<AudioSource> engineSound;
  Ref<VehicleController> car;

  void update() override;
};

}  // namespace cs
