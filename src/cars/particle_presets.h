#pragma once

#include "platform/render/particle_system.h"

namespace cs {

/// The game's particle effects, tuned for its cars: the renderer draws any settings, these are
/// the looks the car effects start from.
struct ParticlePresets {
  /// Grey smoke that rises, grows and fades (burnouts, exhaust).
  static ParticleSettings smoke();
  /// Brown dust kicked up behind a wheel on dirt, falling back.
  static ParticleSettings dust();
  /// Short, bright, fast streaks that fall (scrapes, crashes).
  static ParticleSettings sparks();
};

}  // namespace cs
