#pragma once

#include <memory>

#include "platform/core/object.h"
#include "platform/vehicle/wheel_friction_setup.h"

namespace cs {

class AudioSource;
class ParticleSystem;
class WheelCollider;

/// What the car's behaviour keeps per wheel: whether the wheel has counted itself into the car's
/// sand and off-road shares, its set-up as built, and its own skid sound and rim sparks.
struct CarWheelState {
  Ref<WheelCollider> wheel;
  bool sandSet = false;     ///< this wheel's 0.25 is in `CarBehaviour::sandValue`
  bool offroadSet = false;  ///< this wheel's 0.25 is in `CarBehaviour::offroadValue`
  /// The curves and force point the wheel was built with (its normal, non-drift set-up).
  WheelFrictionSetup startSetup;
  /// The forward stiffness the wheel was built with.
  float defaultForwardStiffness = 1.0f;
  bool rear = false;  ///< behind the centre of mass: takes the handbrake
  bool left = false;  ///< on the body's left (-x) side
  /// Its skid sound; its clip is swapped for the bare-rim sound while the tyres are burned.
  Ref<AudioSource> skidSound;
  /// Sparks from the rim (rear wheels), emitting while the burned tyre skids.
  Ref<ParticleSystem> rimSparkles;
};

}  // namespace cs
