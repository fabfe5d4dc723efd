#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "racing/race_drive_input.h"

namespace cs {

class CarEngine;

/// The player's driver in the race: feeds the player's inputs to the car every physics step.
class CarControl : public Component {
 public:
  RaceDriveInput inputs;

  void awake() override;
  void fixedUpdate() override;

 private:
  Ref<CarEngine> m_car;
};

}  // namespace cs
