#include "racing/wheel_effects.h"

#include "cars/particle_presets.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"

namespace cs {

void WheelEffects::EmitTyreSmoke() {
  ParticleSystem* s = smoke.get();
  if (!s) return;
  m_carry += kSmokeRate * engine().time().fixedDelta();
  const int puffs = int(m_carry);
  if (puffs <= 0) return;
  m_carry -= float(puffs);
  s->emit(puffs);
  m_puffs += puffs;
}

void WheelEffects::PlaySkidSound() {
  if (AudioSource* a = skidSound.get(); a && !a->isPlaying()) a->play();
}

void WheelEffects::StopSkidSound() {
  if (AudioSource* a = skidSound.get(); a && a->isPlaying()) a->stop();
}

bool WheelEffects::IsSkidSoundPlaying() const {
  const AudioSource* a = skidSound.get();
  return a && a->isPlaying();
}

void WheelEffects::EndSkidTrail() {
  m_carry = 0.0f;
}

WheelEffects& addWheelEffects(Engine& engine, GameObject& wheel, float radius) {
  GameObject& o = engine.createObject("WheelEffects", &wheel);
  o.transform().setLocalPosition({0.0f, -radius * 0.8f, 0.0f});
  // Smoke rolls back off the tyre and up; a thin, short cloud rather than a burnout's, as all
  // sixteen wheels of the grid spin at the green light and every puff is drawn over the road.
  ParticleSettings s = ParticlePresets::smoke();
  s.playOnAwake = false;
  s.looping = false;
  s.rate = 0.0f;
  s.minLifetime = 0.6f;
  s.maxLifetime = 1.0f;
  s.minSize = 0.4f;
  s.maxSize = 0.6f;
  s.sizeEnd = 2.0f;
  s.maxParticles = 12;
  auto& puffs = o.addComponent<ParticleSystem>(s);
  o.transform().setLocalEulerAngles({-60.0f, 180.0f, 0.0f});

  AudioSourceDesc d;
  d.clip = SynthClips::tyreSkid();
  d.loop = true;
  d.volume = 0.45f;
  d.spatialBlend = 1.0f;
  d.minDistance = 4.0f;
  d.maxDistance = 120.0f;
  auto& squeal = o.addComponent<AudioSource>(d);

  auto& effects = o.addComponent<WheelEffects>();
  effects.smoke = &puffs;
  effects.skidSound = &squeal;
  return effects;
}

}  // namespace cs
