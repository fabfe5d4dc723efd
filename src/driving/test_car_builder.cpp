/*
 * Builds a drivable car from primitive shapes and a TestCarDesc, without a car prefab.
 * buildTestCar creates the root with its colliders and rigidbody, then four wheel mounts, then the
 * controller, and only after that publishes the controller in TheManager and applies the catalogue
 * performance and the nitro fill. The helpers in the unnamed namespace add only what is seen, so
 * with visuals off the physics stay the same. Mass and paint come from the current car's record
 * where it has them and from fallback values otherwise.
 */
#include "driving/test_car_builder.h"

#include <memory>
#include <string>

#include "cars/behaviour/car_behaviour.h"
#include "cars/wheel_models.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_textures.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/wheel_collider.h"
#include "state/the_manager.h"

namespace cs {

namespace {

// Moves the mesh into shared ownership, so one copy can serve several renderers, as the four lamps
// do.
std::shared_ptr<Mesh> share(Mesh mesh) {
  return std::make_shared<Mesh>(std::move(mesh));
}

std::shared_ptr<Material> material(ShaderKind kind, const char* name, Color color, float gloss,
                                   float metallic = 0.0f) {
  auto m = std::make_shared<Material>(kind, name);
  m->setColor(color);
  m->setFloat(Material::kGlossiness, gloss);
  m->setFloat(Material::kMetallic, metallic);
  return m;
}

// Creates a child object with a single renderer; the position is local to the parent, so the part
// follows the car.
GameObject& part(Engine& engine, const char* name, GameObject& parent, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> surface, const Vec3& position) {
  GameObject& o = engine.createObject(name, &parent);
  o.transform().setLocalPosition(position);
  o.addComponent<MeshRenderer>(std::move(mesh), std::move(surface));
  return o;
}

void addBodyMeshes(Engine& engine, GameObject& car, const TestCarDesc& d,
                   const StockCarProperties& record) {
  // Alpha alone decides whether the record has a paint: at zero the fallback red is used, even if
  // the other channels are set.
  Color paintColor =
      record.stockColor.a > 0.0f ? record.stockColor : Color{0.78f, 0.12f, 0.1f, 1.0f};
  auto paint = material(ShaderKind::CarPaint, "carpaint_main", paintColor, 0.85f, 0.3f);
  auto glass =
      material(ShaderKind::Transparent, "carpaint_windows", {0.08f, 0.1f, 0.13f, 0.8f}, 0.95f);
  auto trim = material(ShaderKind::Standard, "trim", {0.05f, 0.05f, 0.055f, 1.0f}, 0.4f);
  auto head = material(ShaderKind::Emissive, "headlight", {1.0f, 0.97f, 0.9f, 1.0f}, 0.0f);
  head->setFloat(Material::kIntensity, 0.8f);
  auto brake = material(ShaderKind::Emissive, "brakelight", {0.9f, 0.06f, 0.04f, 1.0f}, 0.0f);
  brake->setFloat(Material::kIntensity, TheManager::brakeLightsOnDefaultEmmision);

  part(engine, "Body", car, share(primitives::roundedBox(d.chassisSize, 0.2f, 3)), paint,
       d.chassisCenter);
  part(engine, "Cabin", car, share(primitives::roundedBox(d.cabinSize, 0.16f, 2)), glass,
       d.cabinCenter);
  // The roof is a painted slab a little smaller than the glass cabin: the default cabin of 1.42 by
  // 2.1 gives about 1.30 by 1.30. Its centre lies on the cabin's top face, at 1.05 + 0.25 = 1.30.
  const Vec3 roofSize{d.cabinSize.x - 0.12f, 0.06f, d.cabinSize.z * 0.62f};
  part(engine, "Roof", car, share(primitives::roundedBox(roofSize, 0.03f, 2)), paint,
       d.cabinCenter + Vec3(0.0f, d.cabinSize.y * 0.5f, -0.05f));
  // The front face of the chassis, 0 + 4.1 * 0.5 = 2.05 by default. Splitter and headlights are
  // placed from it, so they follow a chassis of another length.
  const float frontZ = d.chassisCenter.z + d.chassisSize.z * 0.5f;
  part(engine, "Splitter", car,
       share(primitives::roundedBox({d.chassisSize.x - 0.1f, 0.08f, 0.25f}, 0.03f, 2)), trim,
       {0.0f, d.chassisCenter.y - d.chassisSize.y * 0.5f + 0.04f, frontZ - 0.1f});
  const auto lamp = share(primitives::roundedBox({0.36f, 0.1f, 0.06f}, 0.03f, 2));
  // Negative x is the left side. The lamp centres lie 0.01 outside the body's end faces, so with a
  // depth of 0.06 each lamp stands 0.04 proud of the body.
  for (float side : {-1.0f, 1.0f}) {
    part(engine, side < 0 ? "HeadLightL" : "HeadLightR", car, lamp, head,
         {side * 0.58f, d.chassisCenter.y + 0.12f, frontZ + 0.01f});
    part(engine, side < 0 ? "BrakeLightL" : "BrakeLightR", car, lamp, brake,
         {side * 0.6f, d.chassisCenter.y + 0.14f,
          d.chassisCenter.z - d.chassisSize.z * 0.5f - 0.01f});
  }
}

void addWheelModel(Engine& engine, GameObject& car, WheelCollider& wheel, bool rightSide,
                   const char* name) {
  // Both shapes are built on the first call and then shared by later wheels and cars, so a change
  // to either mesh would show on all of them. The materials are made anew for each wheel.
  static const auto tyreShape = share(tireMesh("040"));
  static const auto rimShape = share(rimMesh(RimDesign{}));
  auto tyre = material(ShaderKind::Standard, "tire_side", Color::white(), 0.25f);
  tyre->setTexture(Material::kMainTex, std::make_shared<Image>(textures::tyreTread()));
  auto rim = material(ShaderKind::Standard, "rim", {0.82f, 0.83f, 0.86f, 1.0f}, 0.85f, 1.0f);
  auto rimBack = material(ShaderKind::Standard, "rim_inner", {0.07f, 0.07f, 0.08f, 1.0f}, 0.3f);

  // The model hangs from the car and not from the wheel mount; the collider is given a pointer to
  // it at the end. The half turn goes on the inner face object, so the model's own rotation starts
  // the same on both sides.
  GameObject& model = engine.createObject(name, &car);
  // Right-hand wheels turn round so their faces look outwards too.
  GameObject& face = engine.createObject("Face", &model);
  if (rightSide) face.transform().setLocalEulerAngles({0.0f, 180.0f, 0.0f});
  face.addComponent<MeshRenderer>(tyreShape, tyre);
  GameObject& rimObject = engine.createObject("Rim", &face);
  auto& rimRenderer = rimObject.addComponent<MeshRenderer>();
  rimRenderer.mesh = rimShape;
  // The order matters: the first material is the bright metal, the second the dark inner side.
  rimRenderer.materials = {rim, rimBack};
  wheel.model = &model;
}

}  // namespace

GameObject& buildTestCar(Engine& engine, const TestCarDesc& d) {
  // With no record for the current car a default one is used, and the weight and paint checks
  // further on decide what it can supply.
  const StockCarProperties record = TheManager::currentCarRecord().value_or(StockCarProperties{});

  GameObject& car = engine.createObject("PlayerCar");
  car.setTag("Player");
  car.transform().setPosition(d.position);
  car.transform().setEulerAngles({0.0f, d.yawDegrees, 0.0f});
  auto& chassis = car.addComponent<BoxCollider>();
  chassis.size = d.chassisSize;
  chassis.center = d.chassisCenter;
  // The cabin's box gets a child object of its own, apart from the chassis box on the root.
  GameObject& cabinCollider = engine.createObject("CabinCollider", &car);
  auto& cabin = cabinCollider.addComponent<BoxCollider>();
  cabin.size = d.cabinSize;
  cabin.center = d.cabinCenter;

  Rigidbody& body = car.addComponent<Rigidbody>();
  // A weight of zero or less counts as missing; the default desc then gives 1150 kg.
  body.setMass(record.weight > 0.0f ? record.weight : d.massFallback);
  body.setDrag(TheManager::defaultRigidDrag);
  body.setAngularDrag(d.chassis.angularDrag);
  body.setCenterOfMass({0.0f, d.chassis.centerOfMassHeight, d.chassis.centerOfMassForward});
  body.setInterpolate(true);

  const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
  const char* models[4] = {"WheelModelFL", "WheelModelFR", "WheelModelRL", "WheelModelRR"};
  for (int i = 0; i < 4; ++i) {
    // Odd indices are right-hand wheels and indices below 2 are front ones, matching the name
    // tables. Index 2 is the rear left wheel, at x = -0.8 and z = -1.28 by default.
    const bool right = i % 2 == 1;
    GameObject& mount = engine.createObject(names[i], &car);
    mount.transform().setLocalPosition(
        {right ? d.wheelX : -d.wheelX, d.mountY, i < 2 ? d.wheelFrontZ : d.wheelRearZ});
    auto& wheel = mount.addComponent<WheelCollider>();
    wheel.radius = d.wheelRadius;
    wheel.suspensionDistance = d.suspensionDistance;
    wheel.spring = d.chassis.spring;
    wheel.mass = d.chassis.wheelMass;
    wheel.targetPosition = d.chassis.targetPosition;
    wheel.damper = d.chassis.damper;
    wheel.forceAppPointDistance = d.chassis.forceAppPointDistance;
    wheel.forwardFriction.stiffness = d.chassis.forwardStiffness;
    // Front and rear tyres take separate sideways stiffness, which shifts the balance between
    // understeer and oversteer.
    wheel.sidewaysFriction.stiffness =
        i < 2 ? d.chassis.frontSidewaysStiffness : d.chassis.rearSidewaysStiffness;
    if (d.visuals) addWheelModel(engine, car, wheel, right, models[i]);
  }
  if (d.visuals) addBodyMeshes(engine, car, d, record);

  auto& controller = car.addComponent<VehicleController>();
  VehicleSettings& s = controller.settings;
  s.gearSpeedShares = d.gearSpeedShares;
  s.finalDriveRatio = d.finalDriveRatio;
  s.steerAngle = d.chassis.steerAngle;
  s.highSpeedSteerAngle = d.chassis.highSpeedSteerAngle;
  s.frontTorqueShare = d.chassis.frontTorqueShare;
  s.handbrakeTorque = d.chassis.handbrakeTorque;
  s.antiRollFront = d.chassis.antiRollFront;
  s.antiRollRear = d.chassis.antiRollRear;
  s.ABS = d.abs;
  s.ESP = d.esp;
  s.TCS = d.tcs;
  // The next two calls take no car argument, so the controller has to be published first. They
  // also run after the settings above, so where both write the same setting, the later value wins.
  TheManager::carController = &controller;
  TheManager::SetCarPerformance();
  TheManager::RefillNOSTank();
  // addTestCarEffects looks this component up on the car and fills in its sounds, so it has to be
  // added first.
  car.addComponent<CarBehaviour>();
  if (d.visuals) addTestCarEffects(engine, car, d);
  return car;
}

}  // namespace cs
