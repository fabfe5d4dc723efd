#pragma once

#include "platform/core/component.h"

namespace cs {

/// Destroys its object once the object's particle system has stopped and its last particle
/// died: one-shot effects (an exhaust puff) clean up after themselves.
class ParticleAutoDestroy : public Component {
 public:
  void update() override;
};

}  // namespace cs
