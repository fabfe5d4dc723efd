#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class ParticleSystem;
class VehicleController;

/// White smoke from the tyres of `car`: one emitter per wheel that follows its contact point
/// and puffs in proportion to how hard the wheel slides (none under `kMinSkid`, `kMaxRate` puffs
/// a second at a full skid). No smoke on the terrain or the dirt road, where dust flies instead.
/// The emitters are children of this component's object, which stays put; the puffs live in the
/// world.
class TyreSmoke : public Component {
 public:
  static constexpr float kMinSkid = 0.2f;
  static constexpr float kMaxRate = 30.0f;  ///< puffs per second per wheel

  Ref<VehicleController> car;

  /// Puffs per second the wheel `index` gives now (0 for a wheel that does not exist).
  float rate(std::size_t index) const;
  /// The emitter of wheel `index`, or null.
  ParticleSystem* emitter(std::size_t index) const;

  void lateUpdate() override;

 private:
  void ensureEmitters(std::size_t count);

  std::vector<Ref<ParticleSystem>> m_emitters;
};

}  // namespace cs
