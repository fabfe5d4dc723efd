/*
 * Builds spoiler and bonnet meshes for a car and swaps them into the renderers of its model.
 * Registration ties each car, kind and option to a resource path with a provider that calls build,
 * and fitting loads from that same path, so registration has to come before fitting. Building
 * starts from the car's own shape description and alters only what the part id asks for. The first
 * successful load for a part object also stores its stock mesh, far mesh and materials in a
 * component there, and later fits start from that snapshot rather than from the part fitted last.
 */
#include "cars/car_body_parts.h"

#include <set>
#include <utility>

#include "cars/auto_smooth_mesh.h"
#include "cars/car_body_shape.h"
#include "cars/car_materials.h"
#include "cars/car_mesh_parts.h"
#include "cars/car_model_desc.h"
#include "cars/stock_car_catalog.h"
#include "cars/stock_car_properties.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace cs {
namespace {

constexpr const char* kStockID = "010";
constexpr const char* kCarbonPath = "CarParts/CarbonMaterial";
// The hood mesh's submeshes: its paint (or the carbon), then the dark vent inserts.
constexpr int kHoodPanel = 0;
// These indices are also positions in the renderer's material list: fit puts the paint or carbon
// first and the trim second, so the two orders must change together.
constexpr int kHoodVents = 1;

/// What the car's part object held before any part was fitted, so a later fit can go back.
class FittedBodyPart : public Component {
 public:
  // Filled once, before the first swap, and only read afterwards.
  std::shared_ptr<Mesh> stockMesh, stockLod;
  std::vector<std::shared_ptr<Material>> stockMaterials;
};

const char* objectName(CarBodyParts::Kind kind) {
  return kind == CarBodyParts::Kind::Spoiler ? "Spoiler" : "Hood";
}

std::shared_ptr<Mesh> finish(const AutoSmoothMesh& builder) {
  return std::make_shared<Mesh>(builder.build());
}

std::shared_ptr<Mesh> spoilerMesh(const CarModelDesc& model, const StockCarProperties& record,
                                  std::string_view id) {
  // Works on a copy, so the caller's description keeps its own spoiler style; id "010" changes
  // nothing and gives that style.
  CarModelDesc desc = model;
  // An empty mesh rather than null, because fit takes a null mesh as a failure and would leave the
  // old spoiler on.
  if (id == "020") return std::make_shared<Mesh>();  // none: a clean boot lid
  if (id == "030") desc.spoiler = "lip";
  if (id == "040") desc.spoiler = "ducktail";
  if (id == "050") desc.spoiler = "bigWing";
  const CarBodyShape shape(desc, record.stockFrontPositionX, record.stockRearPositionX);
  car_mesh::Builders parts;
  car_mesh::buildSpoiler(shape, parts);
  return finish(parts.spoiler);
}

/// Louvres on both sides of the bonnet's centre: painted slats over dark slots.
void addVents(const CarBodyShape& shape, AutoSmoothMesh& hood) {
  const float zws = shape.zWindshieldBase();
  for (float side : {-1.0f, 1.0f})
    for (int i = 0; i < 4; ++i) {
      // The four rows sit at 0.28, 0.35, 0.42 and 0.49 of the way from the windscreen base to the
      // nose. With the base at z = 0.6 and the nose at 1.6 that is 0.88, 0.95, 1.02 and 1.09.
      const float z = zws + (0.28f + 0.07f * float(i)) * (shape.zFront() - zws);
      const float x = side * 0.42f * shape.halfWidth(z);
      const float y = shape.top(z);
      hood.setSubmesh(kHoodVents);
      car_mesh::addBox(hood, car_mesh::placed({x, y + 0.004f, z}, {-3.0f, 0.0f, 0.0f}),
                       {0.3f, 0.012f, 0.05f});
      // Back to the painted submesh for the slat, which sits 1 cm higher than its slot and 2.8 cm
      // further back; without this switch the slat would join the dark inserts.
      hood.setSubmesh(kHoodPanel);
      car_mesh::addBox(hood, car_mesh::placed({x, y + 0.014f, z - 0.028f}, {-14.0f, 0.0f, 0.0f}),
                       {0.32f, 0.01f, 0.03f}, 0.004f);
    }
}

/// A raised centre bulge down the bonnet, as on lightweight carbon hoods.
void addBulge(const CarBodyShape& shape, AutoSmoothMesh& hood) {
  // Position and length scale with the bonnet: 1 m from windscreen base to nose gives a centre
  // 0.45 m ahead of the base and a length of 0.62 m.
  const float zws = shape.zWindshieldBase();
  const float z = zws + 0.45f * (shape.zFront() - zws);
  const float length = 0.62f * (shape.zFront() - zws);
  hood.setSubmesh(kHoodPanel);
  car_mesh::addBox(hood, car_mesh::placed({0.0f, shape.top(z) + 0.01f, z}, {-4.0f, 0.0f, 0.0f}),
                   {0.5f * shape.halfWidth(z), 0.04f, length}, 0.02f, 2);
}

std::shared_ptr<Mesh> hoodMesh(const CarModelDesc& model, const StockCarProperties& record,
                               std::string_view id) {
  const CarBodyShape shape(model, record.stockFrontPositionX, record.stockRearPositionX);
  car_mesh::Builders parts;
  // The whole shell is generated, but only its hood builder is kept.
  car_mesh::buildShell(shape, parts);
  if (id == "020") addVents(shape, parts.hood);
  if (id == "030") addBulge(shape, parts.hood);
  return finish(parts.hood);
}

std::shared_ptr<Material> carbonMaterial() {
  auto m = CarMaterials::makeDefaultMaterial("CarMaterials/carpaint_hood");
  if (!m) return nullptr;
  m->setColor({0.05f, 0.055f, 0.06f, 1.0f});
  m->setFloat(Material::kGlossiness, 0.9f);
  m->setFloat(Material::kReflectionGlossiness, 0.9f);
  m->setFloat(Material::kMetallic, 0.15f);
  return m;
}

}  // namespace

const std::vector<CarBodyParts::Option>& CarBodyParts::options(Kind kind) {
  // Static storage matters here, since find hands out pointers into these lists.
  static const std::vector<Option> kSpoilers = {{"010", "STOCK SPOILER", 500},
                                                {"020", "NO SPOILER", 500},
                                                {"030", "LIP SPOILER", 1500},
                                                {"040", "DUCK TAIL", 2000},
                                                {"050", "GT WING", 3500}};
  static const std::vector<Option> kHoods = {
      {"010", "STOCK HOOD", 500}, {"020", "VENTED HOOD", 2500}, {"030", "CARBON HOOD", 4000}};
  return kind == Kind::Spoiler ? kSpoilers : kHoods;
}

const CarBodyParts::Option* CarBodyParts::find(Kind kind, std::string_view id) {
  for (const Option& o : options(kind))
    if (o.id == id) return &o;
  return nullptr;
}

std::string CarBodyParts::folder(std::string_view carID, Kind kind) {
  return "CarParts/" + std::string(carID) + (kind == Kind::Spoiler ? "/Spoilers" : "/Hoods");
}

std::shared_ptr<Mesh> CarBodyParts::build(const CarModelDesc& model,
                                          const StockCarProperties& record, Kind kind,
                                          std::string_view id) {
  if (!find(kind, id)) id = kStockID;
  return kind == Kind::Spoiler ? spoilerMesh(model, record, id) : hoodMesh(model, record, id);
}

void CarBodyParts::registerMeshes(Resources& resources,
                                  std::shared_ptr<const StockCarCatalog> catalog) {
  resources.provide<Material>(kCarbonPath, [] { return carbonMaterial(); });
  for (const CarCatalogEntry& car : catalog->cars())
    for (Kind kind : {Kind::Spoiler, Kind::Hood})
      for (const Option& o : options(kind)) {
        // The provider runs later, so it holds the catalog's shared pointer beside this raw one.
        // That keeps the entry valid as long as cars() refers to the catalog's own list.
        const CarCatalogEntry* entry = &car;
        resources.provide<Mesh>(folder(car.properties.carID, kind) + "/" + o.id,
                                [catalog, entry, kind, id = o.id] {
                                  return build(entry->model, entry->properties, kind, id);
                                });
      }
}

bool CarBodyParts::fit(Resources& resources, GameObject& carRoot, std::string_view carID, Kind kind,
                       std::string_view id) {
  GameObject* part = carRoot.findDeep(objectName(kind));
  MeshRenderer* renderer = part ? part->getComponent<MeshRenderer>() : nullptr;
  if (!renderer) return false;
  std::string chosen(id);
  if (!find(kind, chosen)) {
    // Told once a run: the showroom, the parts pages and the drive all fit the saved part.
    static std::set<std::string> told;
    const std::string message = "Car " + std::string(carID) + ": no " + objectName(kind) +
                                " part " + chosen + "; fitting its stock one";
    // An empty id stops the test before the insert, so it is neither logged nor remembered; both
    // cases still fall back to stock.
    if (!chosen.empty() && told.insert(message).second) Log::warning(message);
    chosen = kStockID;
  }
  // The stock id is loaded too, though its mesh is not used below: a car without part meshes fails
  // here, before anything on it has changed.
  const auto mesh = resources.load<Mesh>(folder(carID, kind) + "/" + chosen);
  if (!mesh) return false;
  auto* stock = part->getComponent<FittedBodyPart>();
  // The snapshot must precede the assignments below and be taken only once; a second one would
  // record a fitted part as the stock.
  if (!stock) {
    stock = &part->addComponent<FittedBodyPart>();
    stock->stockMesh = renderer->mesh;
    stock->stockLod = renderer->lodMesh;
    stock->stockMaterials = renderer->materials;
  }
  if (chosen == kStockID) {
    // The car's own part, as the model generator built it (with its far level).
    renderer->mesh = stock->stockMesh;
    renderer->lodMesh = stock->stockLod;
    renderer->materials = stock->stockMaterials;
    return true;
  }
  renderer->mesh = mesh;
  // The built parts have no far level, and keeping the stock one would leave the old shape in the
  // far view.
  renderer->lodMesh = nullptr;
  // Starting from the stock list brings the paint back when a carbon hood is replaced by a vented
  // one.
  renderer->materials = stock->stockMaterials;
  if (kind == Kind::Hood) {
    // The vents are dark trim; the carbon hood is bare weave instead of the hood paint.
    const auto trim = resources.load<Material>("CarMaterials/trim");
    // If the carbon material cannot be loaded, the hood keeps its paint.
    if (chosen == "030")
      if (auto carbon = resources.load<Material>(kCarbonPath)) renderer->materials = {carbon};
    // Cuts the list to the panel's slot so the trim lands at index 1: {paint, other} becomes
    // {paint, trim}, and {carbon} becomes {carbon, trim}. An empty list would get a null first
    // slot.
    renderer->materials.resize(1);
    renderer->materials.push_back(trim);
  }
  return true;
}

void CarBodyParts::fitSaved(Resources& resources, GameObject& carRoot, std::string_view carID,
                            std::string_view spoilerID, std::string_view hoodID) {
  // The results are ignored, so a model without a spoiler object still gets its hood.
  fit(resources, carRoot, carID, Kind::Spoiler, spoilerID);
  fit(resources, carRoot, carID, Kind::Hood, hoodID);
}

}  // namespace cs
