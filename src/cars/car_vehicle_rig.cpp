/*
 * Gives a built car its physics: colliders and a rigidbody first, then four sprung wheels, then
 * the controller with its steering, torque and anti-roll settings. Sizes and wheel centres come
 * from the car's meshes, weight and suspension travel from its catalogue record, and the tuning
 * from the physics description. The wheel arrays of the meshes and of the parts are read with one
 * index, so their order must agree.
 */
#include "cars/car_vehicle_rig.h"

#include <algorithm>

#include "cars/car_model_meshes.h"
#include "cars/car_physics_desc.h"
#include "cars/part_keeper_simple.h"
#include "cars/stock_car_properties.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_material.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"

namespace cs {
namespace {

// Front pair first, left before right; the loop below relies on this order when it treats indices
// 0 and 1 as the front axle.
constexpr const char* kColliderNames[4] = {"WheelColliderFL", "WheelColliderFR", "WheelColliderRL",
                                           "WheelColliderRR"};
// A car without a catalogue weight still has one, kg.
constexpr float kFallbackMass = 1200.0f;
// Suspension travel the wheels hang at when the record gives none usable, metres.
constexpr float kFallbackTravel = 0.1f;

}  // namespace

const PhysicsMaterial& carBodyMaterial() {
  // Static because the colliders keep its address, so it has to outlive every car.
  static const PhysicsMaterial material{"CarBody", 0.6f, 0.6f};
  return material;
}

// Only "Chassis" is looked up before it is made; the rest is added without a check, so call this
// once for each car.
void addVehicleRig(Engine& engine, GameObject& car, const CarModelMeshes& m,
                   const StockCarProperties& record, const CarPhysicsDesc& p,
                   const PartKeeperSimple& parts) {
  GameObject* chassis = car.find("Chassis");
  if (!chassis) chassis = &engine.createObject("Chassis", &car);
  auto& body = chassis->addComponent<BoxCollider>();
  body.center = m.lowerBody.centre;
  body.size = m.lowerBody.size;
  GameObject& cabinObject = engine.createObject("CabinCollider", chassis);
  auto& cabin = cabinObject.addComponent<BoxCollider>();
  cabin.center = m.cabin.centre;
  cabin.size = m.cabin.size;
  body.material = cabin.material = &carBodyMaterial();

  auto& rigidbody = car.addComponent<Rigidbody>();
  rigidbody.setMass(record.weight > 0.0f ? record.weight : kFallbackMass);
  rigidbody.setAngularDrag(p.angularDrag);
  // Halfway between the axles, front wheel 0 and rear wheel 2: at z 1.3 and -1.1 it is 0.1, and
  // the forward offset is counted from there.
  const float middle = 0.5f * (m.wheelPositions[0].z + m.wheelPositions[2].z);
  rigidbody.setCenterOfMass({0.0f, p.centerOfMassHeight, middle + p.centerOfMassForward});
  rigidbody.setInterpolate(true);

  const float travel =
      record.stockSuspensionHeight > 0.0f ? record.stockSuspensionHeight : kFallbackTravel;
  for (int i = 0; i < 4; ++i) {
    GameObject& mount = engine.createObject(kColliderNames[i], &car);
    const Vec3 centre = m.wheelPositions[i];
    // The mount is raised by the share of the travel the spring aims for, so a wheel that has
    // dropped by that share sits at its modelled centre. A travel of 0.1 and a target of 0.5 lift
    // it by 0.05.
    mount.transform().setLocalPosition({centre.x, centre.y + travel * p.targetPosition, centre.z});
    auto& wheel = mount.addComponent<WheelCollider>();
    // The height of the wheel's centre serves as its radius, which holds only while the car is
    // modelled with the ground at y = 0.
    wheel.radius = centre.y;
    wheel.mass = p.wheelMass;
    wheel.suspensionDistance = travel;
    wheel.spring = p.spring;
    wheel.damper = p.damper;
    wheel.targetPosition = p.targetPosition;
    wheel.forceAppPointDistance = p.forceAppPointDistance;
    wheel.forwardFriction.stiffness = p.forwardStiffness;
    wheel.sidewaysFriction.stiffness = i < 2 ? p.frontSidewaysStiffness : p.rearSidewaysStiffness;
    wheel.model = parts.wheelPositions[i];
  }

  auto& controller = car.addComponent<VehicleController>();
  VehicleSettings& s = controller.settings;
  s.steerAngle = p.steerAngle;
  s.highSpeedSteerAngle = p.highSpeedSteerAngle;
  s.frontTorqueShare = p.frontTorqueShare;
  s.handbrakeTorque = p.handbrakeTorque;
  s.antiRollFront = p.antiRollFront;
  s.antiRollRear = p.antiRollRear;
}

}  // namespace cs
