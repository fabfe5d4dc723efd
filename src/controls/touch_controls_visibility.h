#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class Widget;

/// Shows the on-screen driving controls to players who touch the screen and hides them from
/// those who drive with keys or a pad: in `Mode::Automatic` the controls hide on the frame a
/// driving key, stick or trigger moves the car and come back with the first press on the screen
/// (a finger, or the mouse). `Mode::AlwaysShown` and `Mode::AlwaysHidden` pin them. Hidden
/// widgets are at alpha 0: they neither draw nor take presses, and every control keeps its state.
class TouchControlsVisibility : public Component {
 public:
  enum class Mode { Automatic, AlwaysShown, AlwaysHidden };
  /// A driving action past this counts as the devices driving.
  static constexpr float kDeviceThreshold = 0.2f;

  Mode mode = Mode::Automatic;
  /// The player's saved pin (int: 0 automatic, 1 always shown, 2 always hidden), taken at the
  /// start over `mode`; absent or another value leaves `mode` as it is.
  static constexpr const char* kModeKey = "TouchControlsMode";
  /// The touch-only widgets (pedals, steering controls, selectors); the readout stays.
  std::vector<Ref<Widget>> touchOnly;

  bool shown() const { return m_shown; }

  void start() override;
  void update() override;

 private:
  void show(bool shown);

  bool m_shown = true;
};

}  // namespace cs
