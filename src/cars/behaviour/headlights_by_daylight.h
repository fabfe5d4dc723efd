#pragma once

#include "platform/core/component.h"

namespace cs {

/// Turns the player's car's head lamp (`CurrentCar::headLight`) on at dusk and off at dawn by
/// the scene's sky: the beams light the road only when the sun is low (`kDuskElevation`) or
/// gone. It acts when the light changes from day to dusk or back (and once at start), so a
/// player who switches the lamp by hand keeps it that way until the next dusk or dawn. A scene
/// without a sky counts as day.
class HeadlightsByDaylight : public Component {
 public:
  /// Sine of the sun's height over the horizon under which the lamps come on.
  static constexpr float kDuskElevation = 0.12f;

  /// The scene's sky says dusk or night.
  bool dark() const;

  void start() override;
  void update() override;

 private:
  void apply(bool on);

  bool m_dark = false;
};

}  // namespace cs
