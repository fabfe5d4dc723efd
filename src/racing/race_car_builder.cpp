#include "racing/race_car_builder.h"

#include <algorithm>
#include <array>
#include <memory>

#include "cars/car_materials.h"
#include "cars/car_model_builder.h"
#include "cars/car_model_meshes.h"
#include "cars/car_wheels.h"
#include "cars/current_car.h"
#include "cars/part_keeper_simple.h"
#include "cars/stock_car_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/core/resources.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/wheel_collider.h"
#include "racing/car_engine.h"
#include "racing/wheel_effects.h"

namespace cs {

namespace {

/// Metres beyond which an opponent shows its far level of detail.
constexpr float kOpponentFarDistance = 14.0f;

// A race car's shape when it has no catalogue model (the tests' plain cars).
struct Shape {
  float length = 4.3f, width = 1.8f, height = 1.35f, rideHeight = 0.16f;
  float wheelRadius = 0.33f, halfTrack = 0.76f, frontAxle = 1.3f, rearAxle = -1.3f;
};

Shape shapeOf(const CarCatalogEntry* car) {
  Shape s;
  if (!car || car->model.length <= 0.0f) return s;
  const CarModelDesc& m = car->model;
  s.length = m.length;
  s.width = m.width;
  s.height = m.height;
  s.rideHeight = std::max(m.rideHeight, 0.08f);
  s.wheelRadius = m.wheelRadius > 0.0f ? m.wheelRadius : s.wheelRadius;
  return s;
}

CarMaterials paintedMaterials(Resources& resources, const CarCatalogEntry& car,
                              const Color& paint) {
  CarMaterials m = CarMaterials::makeDefault(car.properties.stockRearLightColor);
  m.shadow = resources.load<Material>("CarMaterials/shadow");
  paintStockLook(m, car.properties, resources.load<Image>("Vinyls/Plain/000"), 0.0f,
                 CurrentCar::softnessMultiplier);
  for (Material* p :
       {m.carMainMaterial.get(), m.hoodMat.get(), m.roofMat.get(), m.spoilerMat.get()}) {
    if (!p) continue;
    p->setColor(paint);
    p->setFloat(Material::kMetallic, 0.6f);
    p->setFloat(Material::kGlossiness, 0.85f);
  }
  return m;
}

/// The catalogue model as a child of the car; its four wheel mounts (front left, front right,
/// rear left, rear right), or nulls when there is no model.
std::array<GameObject*, 4> addModel(Engine& engine, GameObject& root, const RaceCarDesc& d) {
  std::array<GameObject*, 4> mounts{};
  if (!d.car) return mounts;
  Resources& resources = engine.resources();
  CarModelSources sources;
  sources.record = &d.car->properties;
  sources.model = &d.car->model;
  sources.meshes = resources.load<CarModelMeshes>("CarModels/" + d.car->properties.carID);
  if (!sources.meshes) return mounts;
  sources.materials = paintedMaterials(resources, *d.car, d.paint);
  GameObject& parts = CarModelBuilder::buildPartsSimple(engine, sources);
  parts.setParent(&root, false);
  parts.transform().setLocalPosition(Vec3(0.0f));
  parts.transform().setLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
  const auto* keeper = parts.getComponent<PartKeeperSimple>();
  if (!keeper) return mounts;
  // The driver's eye, for the cockpit camera.
  GameObject& eye = engine.createObject(kCockpitMountName, &root);
  eye.transform().setLocalPosition(sources.meshes->insideCamera);
  const StockCarProperties& stock = d.car->properties;
  const FittedWheels fitted = fitWheels(engine, keeper->wheelPositions, stock, stock.stockRimID,
                                        stock.stockTireType, stock.stockTireSizeID);
  for (const auto& rim : fitted.rims)
    if (rim)
      if (auto* r = rim->getComponent<MeshRenderer>(); r && !r->materials.empty())
        r->materials[0] = sources.materials.rimMat;
  if (GameObject* shadow = engine.instantiate("CarShadows/" + stock.carID))
    shadow->setParent(&parts, false);
  parts.setLayerRecursively(kCarPartsLayer);
  if (!d.isPlayer) {
    // An opponent is seen from a chasing car or across the track, rarely close: its far level
    // takes over sooner than a showroom car's, which the race's frame time needs with a pack of
    // three in view on a software renderer.
    for (MeshRenderer* r : parts.getComponentsInChildren<MeshRenderer>(true))
      if (r->lodMesh) r->lodDistance = std::min(r->lodDistance, kOpponentFarDistance);
  }
  for (int k = 0; k < 4; ++k) mounts[std::size_t(k)] = keeper->wheelPositions[std::size_t(k)].get();
  return mounts;
}

void addPlainBody(Engine& engine, GameObject& root, const Shape& s, const Color& paint) {
  auto m = std::make_shared<Material>(ShaderKind::Standard, "race_plain_body");
  m->setColor(paint);
  GameObject& body = engine.createObject("Body", &root);
  const float h = s.height - s.rideHeight;
  body.transform().setLocalPosition({0.0f, s.rideHeight + h * 0.5f, 0.0f});
  body.addComponent<MeshRenderer>(
      std::make_shared<Mesh>(primitives::roundedBox({s.width, h, s.length}, 0.2f, 2)), m);
}

}  // namespace

GameObject& buildRaceCar(Engine& engine, const RaceCarDesc& d) {
  const Shape s = shapeOf(d.car);
  GameObject& root = engine.createObject(d.name);
  root.transform().setPosition(d.position);
  root.transform().setEulerAngles({0.0f, d.yawDegrees, 0.0f});

  // The body: a box over the sills, lower than the roof so the car can roll against a barrier
  // without catching on it.
  auto& box = root.addComponent<BoxCollider>();
  const float boxHeight = std::max(0.5f, (s.height - s.rideHeight) * 0.75f);
  box.size = {s.width * 0.95f, boxHeight, s.length * 0.96f};
  box.center = {0.0f, s.rideHeight + 0.05f + boxHeight * 0.5f, 0.0f};
  Rigidbody& body = root.addComponent<Rigidbody>();
  const float weight =
      d.car && d.car->properties.weight > 0.0f ? d.car->properties.weight : 1250.0f;
  body.setMass(std::clamp(weight, 800.0f, 2200.0f));
  body.setDrag(0.02f);
  body.setAngularDrag(0.6f);
  body.setCenterOfMass({0.0f, s.rideHeight + 0.2f, 0.0f});
  body.setInterpolate(true);

  const std::array<GameObject*, 4> mounts = addModel(engine, root, d);
  if (!mounts[0]) addPlainBody(engine, root, s, d.paint);

  auto& car = root.addComponent<CarEngine>();
  car._isPlayer = d.isPlayer;
  car.markerColor = d.paint;
  // Mount order of the model: front left, front right, rear left, rear right; the car model's
  // wheel order: front right, front left, rear right, rear left.
  constexpr std::array<int, 4> kFromMount{1, 0, 3, 2};
  const char* names[4] = {"WheelFR", "WheelFL", "WheelRR", "WheelRL"};
  for (int k = 0; k < 4; ++k) {
    GameObject* mount = mounts[std::size_t(kFromMount[std::size_t(k)])];
    Vec3 at{k % 2 == 0 ? s.halfTrack : -s.halfTrack, 0.0f, k < 2 ? s.frontAxle : s.rearAxle};
    float radius = s.wheelRadius;
    if (mount) {
      at = mount->transform().localPosition();
      if (GameObject* parent = mount->parent(); parent && parent != &root)
        at = root.transform().inverseTransformPoint(mount->transform().position());
      radius = std::max(at.y, 0.2f);
    }
    GameObject& w = engine.createObject(names[k], &root);
    // The mount is where the wheel's centre sits fully compressed: half the travel above rest.
    w.transform().setLocalPosition({at.x, radius + car._suspensionRange * 0.5f, at.z});
    auto& wheel = w.addComponent<WheelCollider>();
    wheel.radius = radius;
    wheel.model = mount;
    car.wheels[std::size_t(k)] = &wheel;
    car.wheelEffects[std::size_t(k)] = &addWheelEffects(engine, w, radius);
  }
  return root;
}

}  // namespace cs
