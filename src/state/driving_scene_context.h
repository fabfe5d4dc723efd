#pragma once

#include <memory>

#include "platform/core/component.h"

namespace cs {

class AudioClip;
class Engine;
struct PhysicsMaterial;

/// What a driving scene lends the car's rules while it runs: the ground the scene calls dirt
/// road, the bare-rim skid sound, and the chase camera's normal field-of-view range. It sits
/// on one object of the scene and goes with it; the car's behaviour finds it through the engine
/// (`of`) and reads defaults when the scene has none (a garage, a test of its own).
class DrivingSceneContext : public Component {
 public:
  /// The physics material of dirt-road ground: wheels on it count as on sand. Not owned.
  const PhysicsMaterial* dirtRoadMaterial = nullptr;
  /// The skid sound of bare rims, used while the tyres are burned.
  std::shared_ptr<const AudioClip> rimSparkleAudio;
  /// The chase camera's normal third-person field-of-view range, degrees; the nitro widens the
  /// camera from it and restores it.
  float defaultMinFov = 55.0f;
  float defaultMaxFov = 70.0f;

  /// The running scene's context; null when the scene has none.
  static DrivingSceneContext* of(Engine& engine);

  void awake() override;
  void onDestroy() override;
};

}  // namespace cs
