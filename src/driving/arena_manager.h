#pragma once

#include "driving/world_layout.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/vehicle/ground_material_table.h"

namespace cs {

class ChaseCamera;
class GameObject;

/// The manager of a small map scene (the maps menu's arenas) in place of `GamePlayManager`:
/// its creation sets the time scale to 1 and builds the player's car at `carPosition`; none of
/// the open world's set-up (cash layouts, regions, graphics level) runs there. Like the open
/// world it puts a car that left the arena back at its nearest restart point.
class ArenaManager : public Component {
 public:
  WorldLayout layout;  ///< the arena's layout: start (the car's position), bounds, restart points
  GroundMaterialTable grounds;
  Ref<GameObject> car;
  Ref<ChaseCamera> chaseCamera;

  /// The creation step, called by the scene builder before the controller's.
  void create();
  void update() override;

 private:
  float m_outSeconds = 0.0f;
};

}  // namespace cs
