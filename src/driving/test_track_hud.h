#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class Label;
class Widget;

/// The test track's small readout: speed in km/h, the gear ("R" in reverse), the revs, and the
/// nitro left.
class TestTrackHud : public Component {
 public:
  Ref<Label> speedLabel;
  Ref<Label> gearLabel;
  Ref<Label> rpmLabel;
  Ref<Label> nitroLabel;
  /// The rev bar: its width follows the revs up to the red line.
  Ref<Widget> rpmBar;
  float rpmBarWidth = 200.0f;  ///< design pixels at the red line

  void update() override;
};

}  // namespace cs
