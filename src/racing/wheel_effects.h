#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace cs {

class AudioSource;
class GameObject;
class ParticleSystem;

/// One race-car wheel's spin effects: tyre smoke puffed at the contact patch and a looping
/// squeal, which the car's model asks for while the wheel spins or slides past its slip
/// threshold (`CarEngine::_slipfactor`). Made by `addWheelEffects`.
class WheelEffects : public Component {
 public:
  /// Smoke puffs a second while the car keeps asking for smoke.
  static constexpr float kSmokeRate = 8.0f;

  Ref<ParticleSystem> smoke;
  Ref<AudioSource> skidSound;

  /// Smoke for this physics step: puffs at `kSmokeRate`, carried over between steps.
  void EmitTyreSmoke();
  /// Starts the squeal (looping) unless it already plays.
  void PlaySkidSound();
  void StopSkidSound();
  bool IsSkidSoundPlaying() const;
  /// The wheel grips again: the smoke's rate carry-over starts afresh.
  void EndSkidTrail();
  /// Puffs emitted since the wheel was made.
  long smokePuffs() const { return m_puffs; }

 private:
  float m_carry = 0.0f;
  long m_puffs = 0;
};

/// Adds the effects under `wheel` (a wheel collider's object, `radius` metres): the smoke at
/// the ground, the squeal as a 3D sound.
WheelEffects& addWheelEffects(Engine& engine, GameObject& wheel, float radius);

}  // namespace cs
