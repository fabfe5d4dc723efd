// The test car's sounds and effects: engine, off-road rumble, dust, nitro and turbo sounds,
// blow-offs, a skid sound and rim sparks per wheel, and the nitro flames.
#include <memory>

#include "cars/behaviour/car_behaviour.h"
#include "cars/particle_presets.h"
#include "driving/test_car_builder.h"
#include "driving/test_car_sounds.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth_clips.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/the_manager.h"

namespace cs {

namespace {

// Adds a named child object with a fully spatial audio source, so the sound comes from the
// parent's place. The clip may be null, as it is for the blow-off source.
AudioSource& sound(Engine& engine, GameObject& parent, const char* name,
                   std::shared_ptr<const AudioClip> clip, bool loop) {
  GameObject& o = engine.createObject(name, &parent);
  AudioSourceDesc desc;
  desc.clip = std::move(clip);
  desc.loop = loop;
  desc.spatialBlend = 1.0f;
  desc.minDistance = 4.0f;
  return o.addComponent<AudioSource>(desc);
}

}  // namespace

// Needs a car that already has its VehicleController and CarBehaviour, since both are looked up on
// it. The effects registered in TheManager replace those of a car built earlier.
void addTestCarEffects(Engine& engine, GameObject& car, const TestCarDesc& d) {
  auto& sounds = car.addComponent<TestCarSounds>();
  sounds.car = car.getComponent<VehicleController>();
  sounds.engineSound = &sound(engine, car, "EngineSound", SynthClips::engineLoop(), true);

  AudioSource& rumble = sound(engine, car, "OffroadRumble", SynthClips::offroadGravel(), true);
  // The loop's object starts switched off and is reached later through TheManager.
  rumble.gameObject().setActive(false);
  TheManager::offroadAudioSource = &rumble;

  GameObject& dustObject = engine.createObject("OffroadDust", &car);
  // The dust rises 0.3 behind the rear axle: z = -1.28 - 0.3 = -1.58 by default.
  dustObject.transform().setLocalPosition({0.0f, 0.2f, d.wheelRearZ - 0.3f});
  ParticleSettings dustSettings = ParticlePresets::dust();
  dustSettings.playOnAwake = false;
  dustSettings.rate = 40.0f;
  auto& dust = dustObject.addComponent<ParticleSystem>(dustSettings);
  TheManager::defaultOffroadParticle = &dust;
  TheManager::skidMat = std::make_shared<Material>(ShaderKind::Particle, "SkidMarks");

  auto* behaviour = car.getComponent<CarBehaviour>();
  behaviour->nitroSound = &sound(engine, car, "NitroSound", SynthClips::nitroHiss(), true);
  behaviour->turboSound = &sound(engine, car, "TurboSound", SynthClips::turboSpool(), true);
  // This source does not loop and has no clip of its own; the variants are kept in the list filled
  // below.
  behaviour->blowOffSound = &sound(engine, car, "BlowOffSound", nullptr, false);
  for (int i = 0; i < SynthClips::kBlowOffVariants; ++i)
    behaviour->blowOffClips.push_back(SynthClips::turboBlowOff(i));
  behaviour->skidClip = SynthClips::tyreSkid();

  for (WheelCollider* wheel : car.getComponent<VehicleController>()->wheels()) {
    // No pointer to the skid sound or the sparks is kept here; CarBehaviour's name constants are
    // what identifies them under each wheel, so the names must stay in step.
    sound(engine, wheel->gameObject(), CarBehaviour::kSkidSoundName, SynthClips::tyreSkid(), true);
    GameObject& sparks = engine.createObject(CarBehaviour::kRimSparklesName, &wheel->gameObject());
    ParticleSettings sparkSettings = ParticlePresets::sparks();
    sparkSettings.playOnAwake = false;
    sparks.addComponent<ParticleSystem>(sparkSettings);
  }

  // Two blue flames behind the bumper, shown while the nitro burns.
  GameObject& flames = engine.createObject("NitroFlames", &car);
  auto blue = std::make_shared<Material>(ShaderKind::Emissive, "nitro_flame");
  blue->setColor({0.35f, 0.6f, 1.0f, 1.0f});
  blue->setFloat(Material::kIntensity, 2.0f);
  const auto cone = std::make_shared<Mesh>(primitives::cylinder(0.07f, 0.45f, 10));
  for (float side : {-0.45f, 0.45f}) {
    GameObject& flame = engine.createObject("Flame", &flames);
    // Each flame's centre is 0.25 behind the chassis: by default z = -2.05 - 0.25 = -2.30, at
    // height 0.55 - 0.12 = 0.43.
    flame.transform().setLocalPosition(
        {side, d.chassisCenter.y - 0.12f, d.chassisCenter.z - d.chassisSize.z * 0.5f - 0.25f});
    // A quarter turn about x brings the flame's y axis into line with the car's length.
    flame.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
    flame.addComponent<MeshRenderer>(cone, blue).castShadows = false;
  }
  // Both flames hang under this one object, so switching it shows or hides them together.
  flames.setActive(false);
  TheManager::nosLightEffectParent = &flames;
}

}  // namespace cs
