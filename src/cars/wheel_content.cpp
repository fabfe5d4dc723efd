/*
 * Registers the wheel catalog's rims and tyres as resources, so a wheel part can be asked for by
 * path. Each entry gets a mesh factory, its part record and a prefab factory; running the prefab
 * loads the meshes and materials by path and hands them to one shared helper that builds the
 * object. The factories hold raw pointers to catalog entries and also capture the shared catalog,
 * which keeps those pointers valid after registration returns.
 */
#include "cars/car_content.h"
#include "cars/part_properties.h"
#include "cars/wheel_catalog.h"
#include "cars/wheel_models.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/render/mesh_renderer.h"

namespace cs {
namespace {

// Builds the object for rims and tyres alike. Materials go by submesh, so their order must match
// the submesh numbers of `mesh`, and `far` takes over beyond the LOD distance.
GameObject& wheelPart(Engine& engine, const std::string& name, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Mesh> far, std::vector<std::shared_ptr<Material>> materials,
                      const PartRecord& record) {
  GameObject& o = engine.createObject(name);
  auto& r = o.addComponent<MeshRenderer>();
  r.mesh = std::move(mesh);
  r.lodMesh = std::move(far);
  r.lodDistance = kWheelFarDistance;
  r.materials = std::move(materials);
  o.addComponent<PartProperties>(record);
  return o;
}

}  // namespace

void registerWheelModels(Resources& resources, std::shared_ptr<const WheelCatalog> wheels) {
  for (const RimDesign& rim : wheels->rims) {
    const RimDesign* design = &rim;
    const std::string meshPath = "WheelModels/Rims/" + rim.part.partNo;
    resources.provide<Mesh>(meshPath,
                            [wheels, design] { return std::make_shared<Mesh>(rimMesh(*design)); });
    // The record and the prefab share one path and are told apart by their resource type.
    resources.put<PartRecord>("Wheels/Rims/" + rim.part.partNo,
                              std::make_shared<PartRecord>(rim.part));
    resources.provide<Prefab>("Wheels/Rims/" + rim.part.partNo, [wheels, design, meshPath] {
      return std::make_shared<Prefab>(
          Prefab{[wheels, design, meshPath](Engine& engine) -> GameObject& {
            Resources& r = engine.resources();
            return wheelPart(
                engine, "Rim" + design->part.partNo, r.load<Mesh>(meshPath),
                r.load<Mesh>("WheelModels/Rims/Far"),
                {r.load<Material>("CarMaterials/rim"), r.load<Material>("CarMaterials/rim_inner")},
                design->part);
          }});
    });
  }
  // One far mesh serves every rim design, so it is registered once, outside the loop.
  resources.provide<Mesh>("WheelModels/Rims/Far",
                          [] { return std::make_shared<Mesh>(rimMeshFar()); });
  for (const PartRecord& tire : wheels->tires) {
    const PartRecord* record = &tire;
    const std::string meshPath = "WheelModels/Tires/" + tire.partNo;
    resources.provide<Mesh>(
        meshPath, [wheels, record] { return std::make_shared<Mesh>(tireMesh(record->partNo)); });
    resources.provide<Mesh>(meshPath + "_Far", [wheels, record] {
      return std::make_shared<Mesh>(tireMeshFar(record->partNo));
    });
    // Size "040" gives the path "Wheels/Tires/Standard/040_Tire", while its meshes are
    // "WheelModels/Tires/040" and the same with "_Far".
    const std::string path = "Wheels/Tires/Standard/" + tire.partNo + "_Tire";
    resources.put<PartRecord>(path, std::make_shared<PartRecord>(tire));
    resources.provide<Prefab>(path, [wheels, record, meshPath] {
      return std::make_shared<Prefab>(
          Prefab{[wheels, record, meshPath](Engine& engine) -> GameObject& {
            Resources& r = engine.resources();
            return wheelPart(engine, "Tire" + record->partNo, r.load<Mesh>(meshPath),
                             r.load<Mesh>(meshPath + "_Far"),
                             {r.load<Material>("CarMaterials/tire_side")}, *record);
          }});
    });
  }
}

}  // namespace cs
