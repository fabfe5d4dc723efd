/*
 * Runs a test track: two named operations reset the car and switch the camera, and a timer
 * advanced in update ends drift mode. The car and camera references may be empty, so each path
 * checks them before use. The drift flags live in TheManager and are shared with other code.
 */
#include "driving/test_track.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/the_manager.h"

namespace cs {

void TestTrack::awake() {
  registerOperation("ResetCar", [this] { ResetCar(); });
  registerOperation("SwitchCamera", [this] { SwitchCamera(); });
  // Sand and dirt give a little less grip than asphalt, grass less again; rock is like asphalt.
  // The drag of rough ground is the car's own rule (off-road share over its ability).
  grounds.terrainTextures = {
      {0.85f, 0.8f, 0.0f}, {0.8f, 0.75f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.85f, 0.8f, 0.0f}};
  grounds.materials = {{&PhysicsMaterial::dirtRoad(), {0.85f, 0.8f, 0.0f}}};
}

VehicleController* TestTrack::controller() const {
  GameObject* object = car.get();
  return object ? object->getComponent<VehicleController>() : nullptr;
}

void TestTrack::ResetCar() {
  VehicleController* c = controller();
  if (!c || !c->rigidbody()) return;
  Rigidbody& body = *c->rigidbody();
  body.teleport(spawnPosition, quatFromEulerDegrees({0.0f, spawnYawDegrees, 0.0f}));
  body.setVelocity(Vec3(0.0f));
  body.setAngularVelocity(Vec3(0.0f));
  for (WheelCollider* wheel : c->wheels()) wheel->setAngularVelocity(0.0f);
  // Input left from before the reset would otherwise still act on the car at its start.
  c->input = DriveInput{};
  if (ChaseCamera* camera = chaseCamera.get()) camera->snap();
}

void TestTrack::SwitchCamera() {
  if (ChaseCamera* camera = chaseCamera.get()) camera->switchView();
}

void TestTrack::update() {
  VehicleController* c = controller();
  // Extreme drift mode holds the timer at zero, so it is not ended here.
  if (!c || !TheManager::driftMode || TheManager::driftExtremeMode) {
    m_sinceDrift = 0.0f;
    return;
  }
  if (c->driftingNow() || c->input.handbrake > 0.0f) {
    m_sinceDrift = 0.0f;
    return;
  }
  // Only unbroken time counts: after 0.6 s without sliding, a short slide or a touch of handbrake
  // starts the count from zero again.
  m_sinceDrift += engine().time().delta();
  if (m_sinceDrift < kDriftCloseSeconds) return;
  TheManager::driftMode = false;
  c->applyWheelFriction(false);
  m_sinceDrift = 0.0f;
}

}  // namespace cs
