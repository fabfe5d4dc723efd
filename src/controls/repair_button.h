#pragma once

#include "platform/core/component.h"

namespace cs {

/// Asks the car to repair its body when its widget is clicked.
class RepairButton : public Component {
 public:
  void OnClick();

  void awake() override;
};

}  // namespace cs
