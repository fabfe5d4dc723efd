#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/vehicle/signal.h"

namespace cs {

class AudioClip;
class Widget;
struct PhysicsMaterial;

/// The driving scene's controller. This is the part the car's behaviour hooks talk to: the crash
/// report, the dirt-road material, the bare-rim skid sound and the HUD's gear indicator. The
/// scene builder fills the references; `TheManager::menuController` points at it while the scene
/// runs.
class MenuController : public Component {
 public:
  /// The physics material of dirt-road ground: wheels on it count as on sand. Not owned.
  const PhysicsMaterial* dirtRoadMaterial = nullptr;
  /// The skid sound of bare rims, used while the tyres are burned.
  std::shared_ptr<const AudioClip> rimSparkleAudio;
  /// The HUD's gear indicator and its two tints: normal, and while a gear change is under way.
  Ref<Widget> gearTriangle;
  Color gearTriangleColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color gearTriangleShiftingColor{1.0f, 0.55f, 0.1f, 1.0f};

  /// The chase camera's normal third-person field-of-view range, degrees, captured when the
  /// scene comes up; the nitro widens the camera from it and restores it.
  static inline float defMinFOV = 55.0f;
  static inline float defMaxFOV = 70.0f;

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
  int m_crashCount = 0;
  float m_lastCrashIntensity = 0.0f;
};

}  // namespace cs
