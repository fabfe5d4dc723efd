/*
 * Registers the effect, camera and light prefabs that go with a car, plus the skid-mark material,
 * under resource paths. Each prefab is a plain function that creates one object in the engine it
 * is given, adds its components and returns it. registerCarEffects pairs these functions with
 * their paths, so no object is created at registration. The makers share no state and sit in an
 * unnamed namespace, which leaves the registered paths as the way to reach them from elsewhere.
 */
#include "cars/car_content.h"
#include "cars/particle_auto_destroy.h"
#include "cars/particle_presets.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/chase_camera.h"

namespace cs {
namespace {

using Maker = GameObject& (*)(Engine&);

// The lambda copies the function pointer, so the factory stays valid after this call returns. Only
// the Prefab wrapper is made in it; the object itself comes from running the maker with an engine.
void prefab(Resources& resources, const std::string& path, Maker make) {
  resources.provide<Prefab>(path, [make] { return std::make_shared<Prefab>(Prefab{make}); });
}

GameObject& offroadSound(Engine& engine) {
  GameObject& o = engine.createObject("OffroadSound");
  AudioSourceDesc desc;
  // The clip is looked up when the maker runs, not when the prefab is registered, so audio content
  // may be registered later than this prefab.
  desc.clip = engine.resources().load<AudioClip>("Audios/OffroadGravel");
  desc.loop = true;
  desc.playOnAwake = true;
  desc.volume = 0.6f;
  desc.spatialBlend = 1.0f;
  desc.minDistance = 3.0f;
  desc.maxDistance = 80.0f;
  o.addComponent<AudioSource>(desc);
  return o;
}

GameObject& wheelSand(Engine& engine) {
  GameObject& o = engine.createObject("WheelSandDefault");
  ParticleSettings s = ParticlePresets::dust();
  // Idle until something starts it. With the time-based rate at zero, emission depends on distance
  // alone: 10 metres of travel at 6 per metre asks for 60 particles, and a standing wheel throws
  // up none.
  s.playOnAwake = false;
  s.rate = 0.0f;
  s.ratePerMetre = 6.0f;
  o.addComponent<ParticleSystem>(s);
  return o;
}

GameObject& nosLight(Engine& engine) {
  // A blue flame about a metre long: fast, short-lived, stretched along their flight, white-hot
  // at the nozzle and thinning to violet at the tip.
  GameObject& o = engine.createObject("NosLightEffect");
  ParticleSettings s;
  s.additive = true;
  // Particles live in the object's own space, so the flame stays attached to the nozzle when the
  // car moves at speed.
  s.worldSpace = false;
  s.shape = ParticleShape::Cone;
  s.shapeAngle = 5.0f;
  s.shapeRadius = 0.03f;
  s.minLifetime = 0.1f;
  s.maxLifetime = 0.18f;
  s.minSpeed = 6.0f;
  s.maxSpeed = 9.0f;
  s.minSize = 0.3f;
  s.maxSize = 0.46f;
  s.sizeStart = 1.0f;
  s.sizeEnd = 0.35f;
  s.fadeIn = 0.0f;
  s.colorStart = {0.6f, 0.8f, 1.0f, 1.0f};
  s.colorEnd = {0.35f, 0.25f, 1.0f, 0.0f};
  s.velocityStretch = 0.05f;
  // 200 particles a second living at most 0.18 s gives about 36 alive at once, which fits under
  // the cap of 60. Raise the cap along with the rate or the lifetime, or the flame will be
  // starved.
  s.rate = 200.0f;
  s.maxParticles = 60;
  o.addComponent<ParticleSystem>(s);
  return o;
}

GameObject& headLight(Engine& engine) {
  GameObject& o = engine.createObject("HeadLight");
  auto& light = o.addComponent<Light>();
  light.type = LightType::Spot;
  light.color = {1.0f, 0.95f, 0.85f, 1.0f};
  light.intensity = 2.2f;
  light.range = 45.0f;
  light.spotAngle = 70.0f;
  return o;
}

/// Camera spots round the car for the pause menu's slow orbit: name, position from the car's
/// centre (metres), and the point it looks at stays the car.
GameObject& cinematicPositions(Engine& engine) {
  GameObject& o = engine.createObject("CinematicCameraPositions");
  const std::pair<const char*, Vec3> spots[] = {
      {"FrontLeft", {-3.2f, 0.6f, 4.2f}}, {"Front", {0.0f, 0.35f, 5.0f}},
      {"FrontRight", {3.4f, 1.0f, 3.8f}}, {"Right", {4.8f, 0.5f, 0.0f}},
      {"RearRight", {3.0f, 1.3f, -4.4f}}, {"Rear", {0.0f, 0.8f, -5.2f}},
      {"RearLeft", {-3.6f, 0.4f, -3.9f}}, {"Top", {0.0f, 5.5f, -1.5f}},
  };
  for (const auto& [name, position] : spots) {
    GameObject& spot = engine.createObject(name, &o);
    // The position has to be set before lookAt, because the aim is worked out from where the spot
    // stands. The target is 0.3 m above the parent's origin at build time; afterwards the spots
    // follow the parent as its children.
    spot.transform().setLocalPosition(position);
    spot.transform().lookAt(o.transform().position() + Vec3(0.0f, 0.3f, 0.0f));
  }
  return o;
}

/// The driving camera: a chase camera that is also the scene's ears.
GameObject& chaseCamera(Engine& engine) {
  GameObject& o = engine.createObject("ChaseCamera");
  auto& camera = o.addComponent<Camera>();
  camera.fieldOfView = 55.0f;
  camera.nearClip = 0.1f;
  camera.farClip = 1000.0f;
  o.addComponent<ChaseCamera>();
  o.addComponent<AudioListener>();
  return o;
}

GameObject& exhaustPuff(Engine& engine) {
  GameObject& o = engine.createObject("ExhaustPuff");
  ParticleSettings s = ParticlePresets::smoke();
  // A single puff: no steady rate, just 8 particles at time zero. They live up to 0.9 s, longer
  // than the 0.3 s duration, so the object has to outlast the emission for the smoke to fade
  // fully.
  s.looping = false;
  s.duration = 0.3f;
  s.rate = 0.0f;
  s.bursts = {{0.0f, 8}};
  s.minLifetime = 0.5f;
  s.maxLifetime = 0.9f;
  s.colorStart = {0.55f, 0.55f, 0.57f, 0.5f};
  o.addComponent<ParticleSystem>(s);
  o.addComponent<ParticleAutoDestroy>();
  return o;
}

}  // namespace

// The paths are the keys that loaders use, so renaming one here means renaming it wherever it is
// loaded. Note that the chase camera has no "Misc/" prefix.
void registerCarEffects(Resources& resources) {
  prefab(resources, "Misc/OffroadSound", &offroadSound);
  prefab(resources, "Misc/WheelSandDefault", &wheelSand);
  prefab(resources, "Misc/NosLightEffect", &nosLight);
  prefab(resources, "Misc/HeadLight", &headLight);
  prefab(resources, "Misc/CinematicCameraPositions", &cinematicPositions);
  prefab(resources, "Misc/ExhaustPuff", &exhaustPuff);
  prefab(resources, "ChaseCamera", &chaseCamera);
  resources.provide<Material>("Misc/SkidMat", [] {
    auto m = std::make_shared<Material>(ShaderKind::Transparent, "SkidMat");
    m->setColor({0.03f, 0.03f, 0.03f, 0.6f});
    m->setFloat(Material::kGlossiness, 0.1f);
    return m;
  });
}

}  // namespace cs
