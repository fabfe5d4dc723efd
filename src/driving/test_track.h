#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/vehicle/ground_material_table.h"

namespace cs {

class ChaseCamera;
class GameObject;
class VehicleController;

/// The test track's controller: it owns the track's ground settings, puts the car back on its
/// start when asked, switches the camera view, and closes a drift the way the driving scene
/// does, one second after the car stopped sliding (drift mode off, the wheels back on their own
/// friction), unless the handbrake is still held.
class TestTrack : public Component {
 public:
  static constexpr float kDriftCloseSeconds = 1.0f;

  Ref<GameObject> car;
  Ref<ChaseCamera> chaseCamera;
  Vec3 spawnPosition{0.0f, 0.4f, 0.0f};
  float spawnYawDegrees = 0.0f;
  /// The grip of the track's grounds: terrain textures (sand, grass, rock, sand) and materials.
  GroundMaterialTable grounds;

  /// The car upright on its start, at rest.
  void ResetCar();
  /// Third person, hood, cockpit in turn.
  void SwitchCamera();

  void awake() override;
  void update() override;

 private:
  VehicleController* controller() const;
  float m_sinceDrift = 0.0f;
};

}  // namespace cs
