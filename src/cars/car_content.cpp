/*
 * Registers car assets under resource paths, mostly as factories that run when a path is first
 * loaded, so registering builds no car meshes. A car's prefab, simple parts and shadow fetch their
 * meshes and materials by path when an instance is built, which lets them share one set of meshes.
 * The registration therefore has to be complete before the first prefab is instantiated, but the
 * order of these entries among themselves does not matter to the factories.
 */
#include "cars/car_content.h"

#include "cars/car_body_parts.h"
#include "cars/car_materials.h"
#include "cars/car_model_builder.h"
#include "cars/car_model_meshes.h"
#include "cars/car_physics_desc.h"
#include "cars/stock_car_catalog.h"
#include "cars/vinyl_textures.h"
#include "cars/wheel_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/image.h"
#include "platform/core/resources.h"

namespace cs {
namespace {

/// The shared materials as the car's parts use them: loaded from the registry at build time,
/// so painting a registered material paints every car built from it.
CarMaterials sharedMaterials(Resources& resources, const std::string& carID) {
  // The slots point into this object, so storing through them fills its own fields.
  CarMaterials m;
  for (auto& [path, slot] : m.byPath(carID)) *slot = resources.load<Material>(path);
  return m;
}

// The result only borrows the record and the model from the catalogue entry, so the catalogue must
// outlive its use. The meshes and materials are looked up on each call.
CarModelSources sourcesFor(Engine& engine, const CarCatalogEntry& car) {
  // The physics and the finishing touch are the drivable car's; a menu model has neither.
  Resources& resources = engine.resources();
  const std::string& id = car.properties.carID;
  CarModelSources s;
  s.record = &car.properties;
  s.model = &car.model;
  s.meshes = resources.load<CarModelMeshes>("CarModels/" + id);
  s.materials = sharedMaterials(resources, id);
  s.exhaustPuff = resources.load<Prefab>("Misc/ExhaustPuff");
  return s;
}

// Takes its argument by value, so passing a named object shares a copy and leaves the source
// alone, while a temporary is moved in.
template <class T>
std::shared_ptr<T> share(T value) {
  return std::make_shared<T>(std::move(value));
}

}  // namespace

void registerCarMaterials(Resources& resources) {
  // Used only for its list of paths; the slots stay unfilled.
  CarMaterials names;
  for (auto& [path, slot] : names.byPath("")) {
    // Brake light materials depend on each car's own rear light colour, so they are registered car
    // by car in registerCarContent.
    if (path.rfind("BrakeLightMaterials/", 0) == 0) continue;
    resources.provide<Material>(path,
                                [path = path] { return CarMaterials::makeDefaultMaterial(path); });
  }
}

void registerVinyls(Resources& resources) {
  // Each factory holds its own copy of the make function, and the image is made only when its path
  // is loaded.
  for (const auto& family : VinylTextures::families())
    for (const auto& vinyl : family.vinyls)
      resources.provide<Image>("Vinyls/" + family.name + "/" + vinyl.name,
                               [make = vinyl.make] { return share(make()); });
}

void registerCarContent(Resources& resources, std::shared_ptr<const StockCarCatalog> catalog,
                        std::shared_ptr<const WheelCatalog> wheels, CarContentOptions options) {
  // Without readable chassis data (an error line says so) the cars are bodies without physics.
  const std::optional<CarPhysicsDesc> chassis = CarPhysicsDesc::load(resources.root());
  const auto physics = chassis ? std::make_shared<const CarPhysicsDesc>(*chassis) : nullptr;
  // One shared function object serves all the cars' factories, which outlive this call and its
  // options.
  const auto finish = std::make_shared<const std::function<void(GameObject&)>>(
      std::move(options.finishDrivableCar));
  registerCarMaterials(resources);
  registerWheelModels(resources, std::move(wheels));
  registerVinyls(resources);
  registerCarEffects(resources);
  CarBodyParts::registerMeshes(resources, catalog);
  // Resources hold mutable assets; the catalogue is only ever read.
  resources.put<StockCarCatalog>("CarCatalog", std::const_pointer_cast<StockCarCatalog>(catalog));
  for (const CarCatalogEntry& car : catalog->cars()) {
    const std::string& id = car.properties.carID;
    // Points into the catalogue's own list, not at a loop copy. The mesh and prefab factories
    // capture the catalogue's shared pointer beside it, because the address is good only while the
    // catalogue lives.
    const CarCatalogEntry* entry = &car;
    // This stores a copy, so changes to the resource do not reach the entry that the factories
    // read.
    resources.put<StockCarProperties>("CarPrefabs/" + id + "_Car", share(car.properties));
    resources.provide<CarModelMeshes>("CarModels/" + id, [catalog, entry] {
      return buildCarModelMeshes(entry->model, entry->properties);
    });
    resources.provide<Material>("BrakeLightMaterials/" + id, [entry] {
      return CarMaterials::makeDefaultMaterial("BrakeLightMaterials/" + entry->properties.carID,
                                               entry->properties.stockRearLightColor);
    });
    // Two stages: the outer function makes the prefab on first load, the inner one runs for every
    // car built from it. The inner one holds the physics and the finishing function too, so the
    // raw physics pointer stays valid during the build; it is null when no chassis data was
    // loaded.
    resources.provide<Prefab>("CarPrefabs/" + id + "_Car", [catalog, entry, physics, finish] {
      return share(Prefab{[catalog, entry, physics, finish](Engine& engine) -> GameObject& {
        CarModelSources sources = sourcesFor(engine, *entry);
        sources.physics = physics.get();
        sources.finishCar = *finish;
        return CarModelBuilder::buildCar(engine, sources);
      }});
    });
    resources.provide<Prefab>("CarPartsSimple/" + id + "_PartsSimple", [catalog, entry] {
      return share(Prefab{[catalog, entry](Engine& engine) -> GameObject& {
        return CarModelBuilder::buildPartsSimple(engine, sourcesFor(engine, *entry));
      }});
    });
    // Needs no full set of sources: the shadow takes just the car's meshes and the one shadow
    // material common to all cars.
    resources.provide<Prefab>("CarShadows/" + id, [catalog, entry] {
      return share(Prefab{[catalog, entry](Engine& engine) -> GameObject& {
        Resources& r = engine.resources();
        const auto meshes = r.load<CarModelMeshes>("CarModels/" + entry->properties.carID);
        return CarModelBuilder::buildShadow(engine, *meshes,
                                            r.load<Material>("CarMaterials/shadow"));
      }});
    });
  }
}

// Both catalogues are read here, before the other overload registers anything, and not on first
// use.
void registerCarContent(Resources& resources, CarContentOptions options) {
  registerCarContent(
      resources, std::make_shared<const StockCarCatalog>(StockCarCatalog::load(resources.root())),
      std::make_shared<const WheelCatalog>(WheelCatalog::load(resources.root())),
      std::move(options));
}

}  // namespace cs
