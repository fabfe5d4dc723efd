// The power-ups on the roads (score doubler, repair, new tyres) and the car trouble they mend:
// a wrecked engine that smokes, rear tyres burst on a spike strip.
#include <memory>
#include <utility>

#include "cars/current_car.h"
#include "cars/particle_presets.h"
#include "driving/menu_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/the_manager.h"

namespace cs {

namespace {

void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->setActive(on);
}

void replay(const Ref<GameObject>& effect) {
  if (GameObject* g = effect.get()) {
    g->setActive(false);  // shown again from the start, even while still showing
    g->setActive(true);
    TheManager::AlphaTweener(*g);
  }
}

ParticleSettings rimSparkles() {
  ParticleSettings s = ParticlePresets::sparks();
  s.looping = true;
  s.playOnAwake = true;
  s.rate = 35.0f;
  return s;
}

// Shreds of rubber and a puff of smoke, once.
ParticleSettings tyreBurst() {
  ParticleSettings s = ParticlePresets::smoke();
  s.looping = false;
  s.duration = 0.2f;
  s.rate = 0.0f;
  s.bursts = {ParticleBurst{0.0f, 40}};
  s.shape = ParticleShape::Sphere;
  s.minSpeed = 2.0f;
  s.maxSpeed = 5.0f;
  s.colorStart = {0.2f, 0.2f, 0.22f, 0.8f};
  s.colorEnd = {0.5f, 0.5f, 0.52f, 0.0f};
  return s;
}

// The rim's outer lip, where the tyre was: a thin steel hoop a little smaller than the tyre.
const std::shared_ptr<Mesh>& bareRimMesh() {
  static const std::shared_ptr<Mesh> mesh = [] {
    Mesh m = primitives::cylinder(1.0f, 0.18f, 16);
    // Lying across the car, like the wheel it replaces.
    m.deform([](const Vec3& p) { return Vec3(p.y, p.x, p.z); });
    m.recalculateNormals();
    return std::make_shared<Mesh>(std::move(m));
  }();
  return mesh;
}

const std::shared_ptr<Material>& bareRimMaterial() {
  static const std::shared_ptr<Material> m = [] {
    auto out = std::make_shared<Material>(ShaderKind::Standard, "bare_rim");
    out->setColor({0.55f, 0.56f, 0.58f, 1.0f});
    out->setFloat(Material::kMetallic, 0.8f);
    out->setFloat(Material::kGlossiness, 0.6f);
    return out;
  }();
  return m;
}

}  // namespace

void MenuController::usePickup(GameObject& trigger) {
  trigger.setActive(false);
  m_usedPickups.emplace_back(&trigger, m_clock + kPowerUpRespawnSeconds);
}

void MenuController::DoubleScoreTrigger(GameObject& trigger) {
  scoreToShow *= 2.0f;
  replay(doubleScoreEffect);
  usePickup(trigger);
}

void MenuController::RepairCarTrigger(GameObject& trigger) {
  replay(repairedEffect);
  usePickup(trigger);
  show(crashedWarningParent, false);
  show(crashSmoke, false);
  // The pickup mends the body too (at once): a repair pickup that left the damage would only
  // hide the smoke until the next frame.
  if (VehicleController* c = car()) c->repair();
}

void MenuController::TireTrigger(GameObject& trigger) {
  replay(tireEffect);
  usePickup(trigger);
  show(tireWarningParent, false);
  if (TheManager::burnedTires) clearBurnedTyres();
}

void MenuController::clearBurnedTyres() {
  for (auto* set : {&rimSparkleObjects, &tyreBurstObjects, &bareRimObjects}) {
    for (const Ref<GameObject>& o : *set)
      if (GameObject* g = o.get()) engine().destroy(*g);
    set->clear();
  }
  for (std::size_t i : {std::size_t{2}, std::size_t{3}})
    if (GameObject* t = CurrentCar::tires[i].get()) t->setActive(true);
  if (VehicleController* c = car()) {
    for (std::size_t i = 0; i < c->wheels().size(); ++i) {
      if (c->isFrontWheel(i)) continue;
      WheelCollider& wheel = *c->wheels()[i];
      wheel.forwardGrip = rememberedForwardGrip;
      wheel.sidewaysFriction.stiffness = rememberedSidewaysStiffness;
    }
  }
  TheManager::burnedTires = false;
}

void MenuController::DisableEffects() {
  show(doubleScoreEffect, false);
  show(repairedEffect, false);
  show(tireEffect, false);
}

void MenuController::BurnedTires() {
  VehicleController* c = car();
  if (!c || TheManager::burnedTires) return;
  bool remembered = false;
  for (std::size_t i = 0; i < c->wheels().size(); ++i) {
    if (c->isFrontWheel(i)) continue;
    WheelCollider& wheel = *c->wheels()[i];
    if (!remembered) {
      rememberedForwardGrip = wheel.forwardGrip;
      rememberedSidewaysStiffness = wheel.defaultSetup().sidewaysFriction.stiffness;
      remembered = true;
    }
    GameObject& w = wheel.gameObject();
    GameObject& sparks = engine().createObject("RimSparkle", &w);
    sparks.transform().setLocalPosition({0.0f, -wheel.radius * 0.85f, 0.0f});
    sparks.transform().setLocalEulerAngles({-60.0f, 180.0f, 0.0f});  // trailing, upwards
    sparks.addComponent<ParticleSystem>(rimSparkles());
    rimSparkleObjects.emplace_back(&sparks);
    GameObject& burst = engine().createObject("TyreBurst", &w);
    burst.addComponent<ParticleSystem>(tyreBurst());
    tyreBurstObjects.emplace_back(&burst);
    GameObject& rim = engine().createObject("BareRim", &w);
    rim.transform().setLocalScale(Vec3(wheel.radius * 0.86f));
    rim.addComponent<MeshRenderer>(bareRimMesh(), bareRimMaterial());
    bareRimObjects.emplace_back(&rim);
  }
  for (std::size_t i : {std::size_t{2}, std::size_t{3}})
    if (GameObject* t = CurrentCar::tires[i].get()) t->setActive(false);
  TheManager::burnedTires = true;
  holdBurnedTyreGrip();
  show(tireWarningParent, true);
  if (AudioSource* a = effectAudioSource.get(); a && m_smallCrashClip)
    a->playOneShot(m_smallCrashClip);
}

// The car's own rules rewrite the forward curve's stiffness every step and the handbrake and
// input resets put the whole set-up back, so the burst tyres' grip is the forward grip factor
// (left to us) and a sideways stiffness laid over the set-up again every frame.
void MenuController::holdBurnedTyreGrip() {
  VehicleController* c = car();
  if (!c || !TheManager::burnedTires) return;
  for (std::size_t i = 0; i < c->wheels().size(); ++i) {
    if (c->isFrontWheel(i)) continue;
    WheelCollider& wheel = *c->wheels()[i];
    wheel.forwardGrip = kBurnedTyreGrip;
    wheel.sidewaysFriction.stiffness =
        wheel.defaultSetup().sidewaysFriction.stiffness * kBurnedTyreGrip;
  }
}

void MenuController::CrashedCarFinished() {
  GameObject* carObject = CurrentCar::carObject.get();
  if (!carObject) return;
  if (!crashSmoke) {
    GameObject& smoke = engine().createObject("EngineCrashedSmoke", carObject);
    // Out from under the bonnet, dark.
    smoke.transform().setLocalPosition({0.0f, 0.9f, 1.4f});
    smoke.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    ParticleSettings s = ParticlePresets::smoke();
    s.colorStart = {0.22f, 0.22f, 0.24f, 0.7f};
    s.colorEnd = {0.35f, 0.35f, 0.37f, 0.0f};
    s.rate = 18.0f;
    smoke.addComponent<ParticleSystem>(s);
    crashSmoke = &smoke;
  }
  show(crashSmoke, true);
  show(crashedWarningParent, true);
}

void MenuController::watchCarTrouble() {
  holdBurnedTyreGrip();
  if (const VehicleController* c = car()) {
    const bool wrecked = c->durability < c->settings.maxDurability * kCrashedDurabilityShare;
    const bool smoking = crashSmoke && crashSmoke->activeSelf();
    if (wrecked && !smoking) {
      CrashedCarFinished();
    } else if (!wrecked && smoking) {  // repaired with the button
      show(crashSmoke, false);
      show(crashedWarningParent, false);
    }
  }
  for (std::size_t i = 0; i < m_usedPickups.size();) {
    if (m_usedPickups[i].second > m_clock) {
      ++i;
      continue;
    }
    if (GameObject* p = m_usedPickups[i].first.get()) p->setActive(true);
    m_usedPickups.erase(m_usedPickups.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

}  // namespace cs
