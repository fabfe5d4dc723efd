#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace cs {

class GameObject;
class SaveStore;
class Widget;

/// Shows the steering control the player chose ("CurrentControllerType": 0 arrows, 1 steering
/// wheel, 2 tilt) and hides the other two, marks the chosen selector button, and moves the
/// nitro button where that control leaves room for it.
class ControllerTypeSelector : public Component {
 public:
  enum Type { kArrows = 0, kSteeringWheel = 1, kTilt = 2 };

  Ref<GameObject> arrowsControllerParent;
  Ref<GameObject> steeringControllerParent;
  Ref<GameObject> tiltControllerParent;
  Ref<Widget> arrowsActivateButton;
  Ref<Widget> steeringactivateButton;
  Ref<Widget> tiltActivateButton;
  Color controllerActivatedColor{0.95f, 0.45f, 0.1f, 1.0f};
  Color controllerDefaultColor{0.2f, 0.22f, 0.26f, 1.0f};
  /// The nitro button's pivot.
  Ref<GameObject> nosPivot;

  /// Local positions of the nitro pivot per type (arrows: the layout's own when the scene comes
  /// up, zero when chosen in the menu).
  static constexpr Vec3 kNosPositionSteering{0.0f, 40.0f, 0.0f};
  static constexpr Vec3 kNosPositionTilt{0.0f, -100.0f, 0.0f};

  /// Shows the saved type as the scene comes up (a missing key is arrows).
  void showSaved(const SaveStore& store);
  /// Selector buttons: save the type, show it, move the nitro pivot.
  void ActivateArrowsController();
  void ActivateSteeringController();
  void ActivateTiltController();
  void activate(int type);

  int currentType() const { return m_type; }

  void awake() override;

 private:
  /// Shows one parent and colours the selectors; `fromMenu` also puts the arrows' nitro pivot
  /// at zero.
  void show(int type, bool fromMenu);
  int m_type = kArrows;
};

}  // namespace cs
