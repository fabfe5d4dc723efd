#pragma once

#include <map>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class MenuController;
class VehicleController;

/// On the player's car: tracks whether it stands on all four wheels or flies (what jump
/// scoring measures), and hands every trigger it drives through to the scene's
/// `MenuController` by the trigger's tag, with the data of the marker on it.
///
/// Grounded flips to airborne only when the last wheel leaves the ground, and back only when
/// all four are down; take-off stores the car's position as the controller's `jumpedPoint`.
class CarCollision : public Component {
 public:
  /// The scene's controller, set by its start step.
  MenuController* menuController = nullptr;
  bool grounded = false;
  bool firstTimeGrounded = false;
  /// The car struck something while airborne, or entered a restart zone; cleared on landing.
  bool touched = false;

  void fixedUpdate() override;
  void onTriggerEnter(const TriggerEvent& event) override;
  void onTriggerExit(const TriggerEvent& event) override;
  void onCollisionEnter(const CollisionEvent& event) override;

 private:
  VehicleController* controller() const;
  /// Counts the car's colliders inside a zone; true when this is the first in (or last out).
  bool firstIn(GameObject& zone);
  bool lastOut(GameObject& zone);

  /// The car has several colliders, each reporting its own entry: zones that switch something
  /// on and off count them, so they hear the car once in and once out.
  std::map<const GameObject*, int> m_inside;
};

}  // namespace cs
