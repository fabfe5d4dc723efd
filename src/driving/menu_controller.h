#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/vehicle/signal.h"

namespace cs {

class CarBehaviour;
class Widget;

/// The driving scene's controller. It listens to the player's car (`listenTo`): crashes are
/// counted and passed on, and the HUD's gear indicator shows a gear change under way. The scene
/// builder fills the references; `TheManager::menuController` points at it while the scene
/// runs. The car's ground and sound links live in the scene's `DrivingSceneContext`.
class MenuController : public Component {
 public:
  /// The HUD's gear indicator and its two tints: normal, and while a gear change is under way.
  Ref<Widget> gearTriangle;
  Color gearTriangleColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color gearTriangleShiftingColor{1.0f, 0.55f, 0.1f, 1.0f};

  /// The chase camera's normal third-person field-of-view range, degrees, captured when the
  /// scene comes up (the scene's context carries the same range for the car's rules).
  static inline float defMinFOV = 55.0f;
  static inline float defMaxFOV = 70.0f;

  /// Starts hearing `car`'s events (and stops hearing the car heard before).
  void listenTo(CarBehaviour& car);

  /// The car hit something hard: `intensity` is the speed lost in one physics step, m/s.
  void CrashedCar(float intensity);
  /// Crashes reported in this scene.
  int crashCount() const { return m_crashCount; }
  /// Intensity of the last crash, m/s; 0 before the first.
  float lastCrashIntensity() const { return m_lastCrashIntensity; }
  /// Raised by every `CrashedCar`, with its intensity (scoring, sounds and effects listen).
  Signal<float> crashed;

  void awake() override;
  void onDestroy() override;

 private:
  void stopListening();

  Ref<CarBehaviour> m_car;
  uint32_t m_crashConnection = 0, m_shiftConnection = 0, m_gearConnection = 0;
  int m_crashCount = 0;
  float m_lastCrashIntensity = 0.0f;
};

}  // namespace cs
