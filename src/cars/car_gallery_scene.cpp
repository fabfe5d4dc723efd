/*
 * Builds a display scene: a lot with sky, sun, ground, bay lines and camera, then the catalogue's
 * cars in rows, then one specially dressed car in front. The number of cars sets the number of
 * rows, and that sets the depth of the lot, so the catalogue is loaded before anything is placed.
 * Each car gets its own material set, which keeps one car's paint from changing another's. The
 * show car is placed in its stock look first and dressed afterwards by editing the materials it
 * was placed with.
 */
#include "cars/car_gallery_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cars/car_content.h"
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
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/procedural_textures.h"
#include "platform/render/projector.h"
#include "platform/render/sky.h"

namespace cs {
namespace {

// The lot: cars stand in rows, each turned so the camera sees its nose and its side.
constexpr int kCarsPerRow = 8;
constexpr float kColumnSpacing = 3.1f;  // metres between cars of a row
constexpr float kRowSpacing = 6.5f;     // metres between rows
// The bay lines are turned by the same angle, so cars and lines stay parallel when this changes.
constexpr float kCarYaw = -32.0f;       // degrees; the noses point towards the camera's right
// The show car and how it is dressed.
constexpr const char* kShowCarID = "170";
constexpr const char* kShowVinyl = "Vinyls/Plain/001";

// Makes a new material on each call and leaves the metallic value at whatever the Material starts
// with.
std::shared_ptr<Material> material(ShaderKind kind, const char* name, const Color& color,
                                   float gloss) {
  auto m = std::make_shared<Material>(kind, name);
  m->setColor(color);
  m->setFloat(Material::kGlossiness, gloss);
  return m;
}

// `depth` is the distance from the first row to the last, not the full size of the lot: one row
// gives 0, three rows give 13 m. Rows run from z = 0 towards -Z.
void buildLot(Engine& engine, float depth) {
  GameObject& skyObject = engine.createObject("Sky");
  auto& sky = skyObject.addComponent<Sky>();
  sky.setHour(15.5f);
  sky.sunriseAzimuth = -60.0f;
  sky.fogStart = 80.0f;
  sky.fogEnd = 500.0f;
  // Kept equal to the camera's far clip further down; change the two together.
  sky.farClip = 600.0f;
  GameObject& sunObject = engine.createObject("Sun");
  auto& sun = sunObject.addComponent<Light>();
  sun.type = LightType::Directional;
  sun.shadows = true;
  sun.shadowStrength = 0.8f;
  sky.sun = &sun;

  auto asphalt = material(ShaderKind::Terrain, "lot_asphalt", Color::white(), 0.15f);
  asphalt->setTexture(Material::kMainTex, std::make_shared<Image>(textures::asphalt()));
  asphalt->setVector(Material::kMainTexST, Vec4(120.0f, 120.0f, 0.0f, 0.0f));
  GameObject& ground = engine.createObject("Ground");
  auto& groundRenderer = ground.addComponent<MeshRenderer>(
      std::make_shared<Mesh>(primitives::plane({500.0f, 500.0f}, 8)), asphalt);
  groundRenderer.castShadows = false;

  // Painted bay lines between the columns of every row.
  auto paint = material(ShaderKind::Standard, "lot_lines", {0.85f, 0.85f, 0.8f, 1.0f}, 0.3f);
  Mesh lines;
  const Mesh line = primitives::box({0.12f, 0.01f, 5.2f});
  const float width = kColumnSpacing * float(kCarsPerRow);
  // Counting in floats reaches the last row because 6.5 and its small multiples are exact in
  // binary: a depth of 13 gives z = 0, -6.5 and -13. A spacing that is not exact could drop the
  // last row's lines through rounding.
  for (float z = 0.0f; z >= -depth; z -= kRowSpacing)
    for (int c = 0; c <= kCarsPerRow; ++c) {
      // One line more than there are cars, so every bay is closed on both sides. With a width of
      // 24.8 m the lines run from x = -12.4 to 12.4, and a car centred at 10.85 sits midway
      // between the lines at 9.3 and 12.4.
      const float x = -0.5f * width + kColumnSpacing * float(c);
      // Each box is turned about its own centre and then moved. Its centre is at half its 0.01 m
      // height, so it rests on the ground instead of sinking into it. All lines go into one mesh
      // and are drawn by one renderer.
      lines.append(line,
                   glm::translate(Mat4(1.0f), Vec3(x, 0.005f, z)) *
                       glm::mat4_cast(quatFromEulerDegrees({0.0f, kCarYaw, 0.0f})),
                   true);
    }
  GameObject& lineObject = engine.createObject("BayLines");
  auto& lineRenderer =
      lineObject.addComponent<MeshRenderer>(std::make_shared<Mesh>(std::move(lines)), paint);
  lineRenderer.castShadows = false;

  GameObject& cameraObject = engine.createObject("Main Camera");
  cameraObject.transform().setPosition({-2.5f, 9.0f, 15.5f});
  // Aims near the middle of the rows, so the view follows the lot as the catalogue grows; the
  // camera's own position is fixed.
  cameraObject.transform().lookAt({-0.5f, 0.0f, -0.5f * depth + 1.0f});
  auto& camera = cameraObject.addComponent<Camera>();
  camera.fieldOfView = 52.0f;
  camera.farClip = 600.0f;
  // This is static state outside the scene, so building the gallery replaces whatever camera was
  // set there before.
  CurrentCar::cameraPosition = &cameraObject;
}

/// One car in its own materials at `position`, on its stock rims and tyres, with its shadow.
GameObject& placeCar(Engine& engine, const CarCatalogEntry& car, const CarMaterials& materials,
                     const std::string& name, const Vec3& position, float yaw) {
  Resources& resources = engine.resources();
  CarModelSources sources;
  // Record and model are pointers into the catalogue entry, so `car` must stay alive while the
  // parts are built. The materials are copied as shared pointers and still name the caller's
  // Material objects.
  sources.record = &car.properties;
  sources.model = &car.model;
  sources.meshes = resources.load<CarModelMeshes>("CarModels/" + car.properties.carID);
  sources.materials = materials;
  GameObject& parts = CarModelBuilder::buildPartsSimple(engine, sources);
  parts.setName(name);
  parts.transform().setPosition(position);
  parts.transform().setLocalEulerAngles({0.0f, yaw, 0.0f});

  // The keeper on the built root supplies the wheel positions, so the parts must exist before
  // wheels can be fitted.
  const auto* keeper = parts.getComponent<PartKeeperSimple>();
  const StockCarProperties& stock = car.properties;
  const FittedWheels wheels = fitWheels(engine, keeper->wheelPositions, stock, stock.stockRimID,
                                        stock.stockTireType, stock.stockTireSizeID);
  // The shared rim prefab wears the shared rim paint; a car on show beside others wears its own.
  for (const auto& rim : wheels.rims)
    if (rim)
      if (auto* r = rim->getComponent<MeshRenderer>(); r && !r->materials.empty())
        r->materials[0] = materials.rimMat;
  // A car whose shadow prefab cannot be made simply stands without one; dressShowCar then skips
  // the underglow.
  if (GameObject* shadow = engine.instantiate("CarShadows/" + stock.carID))
    shadow->setParent(&parts, false);
  // Done after the shadow is attached so that the recursion covers it too.
  parts.setLayerRecursively(kCarPartsLayer);
  return parts;
}

// Starts from a fresh set, so painting it touches no other car. The shadow is the exception: its
// slot is pointed at the shared resource, since nothing here recolours it per car.
CarMaterials stockMaterials(Resources& resources, const StockCarProperties& car) {
  CarMaterials m = CarMaterials::makeDefault(car.stockRearLightColor);
  m.shadow = resources.load<Material>("CarMaterials/shadow");
  paintStockLook(m, car, resources.load<Image>("Vinyls/Plain/000"), 0.0f,
                 CurrentCar::softnessMultiplier);
  return m;
}

// `m` must be the set the car was placed with. The changes are made in the Material objects
// themselves, so a clone would leave the car in its stock look.
void dressShowCar(Engine& engine, GameObject& car, CarMaterials& m) {
  Resources& resources = engine.resources();
  const Color paint{0.32f, 0.06f, 0.55f, 1.0f};
  for (Material* p :
       {m.carMainMaterial.get(), m.hoodMat.get(), m.roofMat.get(), m.spoilerMat.get()}) {
    p->setColor(paint);
    p->setFloat(Material::kMetallic, 0.85f);
    p->setFloat(Material::kGlossiness, 0.9f);
    p->setFloat(Material::kReflectionGlossiness, 0.97f);
  }
  // The spoiler gets the paint but no vinyl, matching the three panels that paintStockLook gives
  // an overlay.
  for (Material* p : {m.carMainMaterial.get(), m.hoodMat.get(), m.roofMat.get()}) {
    p->setTexture(Material::kOverlayMainTex, resources.load<Image>(kShowVinyl));
    p->setColor(Material::kOverlayColor, {1.0f, 0.78f, 0.2f, 1.0f});
  }
  m.caliperMat->setColor({0.95f, 0.75f, 0.1f, 1.0f});
  // This reaches the wheels because placeCar put this very material in the first slot of each rim
  // renderer.
  m.rimMat->setColor({0.1f, 0.1f, 0.11f, 1.0f});
  m.rimMat->setFloat(Material::kMetallic, 0.9f);
  const Color tint{0.02f, 0.02f, 0.03f, 0.9f};
  m.windowMat->setColor(tint);
  m.sideBackWindowMat->setColor(tint);

  // Underglow: a copy of the ground shadow, a little lower and wider, that adds light.
  GameObject* shadow = car.find("CarShadow");
  // Paint, rims and windows are already done here; only the glow depends on the shadow, whose
  // projector settings it copies.
  if (!shadow) return;
  const Projector* shade = shadow->getComponent<Projector>();
  GameObject& led = engine.createObject("LedProjector", &car);
  led.transform().setLocalPosition(shadow->transform().localPosition() - Vec3(0.0f, 0.1f, 0.0f));
  led.transform().setLocalRotation(shadow->transform().localRotation());
  auto& glow = led.addComponent<Projector>();
  // A shadow size of 2.0 gives a glow of 2.3, so light shows as a rim round the dark blob.
  glow.orthographicSize = shade->orthographicSize * 1.15f;
  glow.aspectRatio = shade->aspectRatio;
  glow.farClip = shade->farClip + 0.1f;
  glow.ignoreLayers = shade->ignoreLayers;
  glow.material = m.carLedMat;
  m.carLedMat->setColor({0.1f, 0.85f, 1.0f, 1.0f});
  m.carLedMat->setFloat(Material::kIntensity, 3.0f);
}

}  // namespace

void buildCarGalleryScene(Engine& engine) {
  Resources& resources = engine.resources();
  // The load just below needs the catalogue, and the check avoids registering the content twice.
  if (!resources.has<StockCarCatalog>("CarCatalog")) registerCarContent(resources);
  // Held to the end of the function, since `cars` and `show` refer to entries inside it.
  const auto catalog = resources.load<StockCarCatalog>("CarCatalog");
  const auto& cars = catalog->cars();
  // Division rounded up: 16 cars give 23 / 8 = 2 rows and 17 give 24 / 8 = 3. An empty catalogue
  // would give 0, so it is raised to 1 to keep the depth from going negative.
  const int rows = std::max(1, int(cars.size() + kCarsPerRow - 1) / kCarsPerRow);
  buildLot(engine, kRowSpacing * float(rows - 1));

  const float width = kColumnSpacing * float(kCarsPerRow);
  for (size_t i = 0; i < cars.size(); ++i) {
    // Car index 10 lands in row 1, column 2, which puts it at x = 12.4 - 3.1 * 2.5 = 4.65 and z =
    // -6.5.
    const int row = int(i) / kCarsPerRow, column = int(i) % kCarsPerRow;
    // The camera looks down the lot towards -Z, which puts +X on the left of the picture: the
    // line-up runs from +X to -X so that it reads left to right in id order.
    const Vec3 at(0.5f * width - kColumnSpacing * (float(column) + 0.5f), 0.0f,
                  -kRowSpacing * float(row));
    const StockCarProperties& stock = cars[i].properties;
    placeCar(engine, cars[i], stockMaterials(resources, stock), "Gallery" + stock.carID, at,
             kCarYaw);
  }
  // The show car also stands in the rows in its stock look; this is a second copy with its own
  // materials. If the wanted id is missing, the first car takes its place, and an empty catalogue
  // leaves just the lot.
  const CarCatalogEntry* show = catalog->find(kShowCarID);
  if (!show && !cars.empty()) show = &cars.front();
  if (!show) {
    Log::warning("CarGallery: the catalogue holds no car to show");
    return;
  }
  // Kept in a variable because the same set must go to placeCar and then to dressShowCar.
  CarMaterials dress = stockMaterials(resources, show->properties);
  GameObject& car = placeCar(engine, *show, dress, "GalleryShowCar", {-4.2f, 0.0f, 5.6f}, -62.0f);
  dressShowCar(engine, car, dress);
  // Repeated because the underglow projector was added after placeCar had set the layers.
  car.setLayerRecursively(kCarPartsLayer);
}

void registerCarGalleryScene(SceneManager& scenes) {
  scenes.registerScene("CarGallery", buildCarGalleryScene);
}

}  // namespace cs
