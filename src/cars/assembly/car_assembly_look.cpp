// The current car's values and paint: GetMaterials, GetCurrentCarValues, SetPartColors.
#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/car_wheels.h"
#include "cars/current_car.h"
#include "cars/stock_car_properties.h"
#include "platform/core/image.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "state/first_run.h"
#include "state/save_store_x.h"
#include "state/the_manager.h"

namespace cs {

void CarAssembly::GetMaterials(Resources& resources) {
  const std::string savedCar = TheManager::store().getString("CurrentCarID");
  for (auto& [path, slot] : CurrentCar::materials.byPath(savedCar))
    *slot = resources.load<Material>(path);
}

void CarAssembly::GetCurrentCarValues(Resources& resources, bool readSavedCar) {
  SaveStore& store = TheManager::store();
  if (readSavedCar) TheManager::currentCarID = store.getString("CurrentCarID");
  const auto recordOf = [&](const std::string& carID) {
    return resources.load<StockCarProperties>("CarPrefabs/" + carID + "_Car");
  };
  auto record = recordOf(TheManager::currentCarID);
  if (!record && TheManager::currentCarID != kFirstCarID) {
    // Never keep the previous car's numbers: the whole current car becomes the first car, the
    // game's floor, for this run (the save is not touched here).
    Log::error("No car \"" + TheManager::currentCarID + "\" in the catalogue; using car " +
               kFirstCarID + " instead");
    TheManager::currentCarID = kFirstCarID;
    record = recordOf(TheManager::currentCarID);
  }
  if (!record) Log::error("No car \"" + TheManager::currentCarID + "\" in the catalogue");
  TheManager::currentCarProperties = record ? *record : StockCarProperties{};
  TheManager::currentCarLevel = TheManager::currentCarProperties.requiredLevel;
  const std::string& id = TheManager::currentCarID;
  CurrentCar::currentRimID = store.getString(id + "CurrentRimID");
  CurrentCar::currentTireSizeID = store.getString(id + "CurrentTireSizeID");
  CurrentCar::currentTireType = store.getString(id + "CurrentTireType");
  CurrentCar::currentVinylID = store.getString(id + "CurrentVinylName");
  CurrentCar::currentVinylType = store.getString(id + "CurrentVinylType");
  CurrentCar::currentSpoilerID = store.getString(id + "CurrentSpoilerID");
  CurrentCar::currentHoodID = store.getString(id + "CurrentHoodID");
  CurrentCar::currentRoofScoopID = store.getString(id + "CurrentRoofScoopID");
  CurrentCar::currentWindowStickerID = store.getString(id + "CurrentWindowStickerID");
  CurrentCar::currentTireSideID = store.getString(id + "CurrentTireSideID");
}

void CarAssembly::SetPartColors(Resources& resources) {
  const SaveStore& store = TheManager::store();
  const std::string& id = TheManager::currentCarID;
  CarMaterials& m = CurrentCar::materials;
  const StockCarProperties& stock = TheManager::currentCarProperties;
  // A damaged colour (it was logged once as it was read) shows the part's stock colour, so the
  // car stays whole; the saved value is left as it is until the player paints that part again.
  const auto color = [&](std::string_view suffix, const Color& stockColor) {
    return SaveStoreX::ReadColor(store, id + std::string(suffix), SaveStoreX::Report::OncePerValue)
        .value_or(stockColor);
  };
  const auto number = [&](std::string_view suffix) {
    return store.getFloat(id + std::string(suffix));
  };

  struct Paint {
    Material* material;
    const char* part;  ///< the key word: "Body" in "CurrentBodyColor"
    bool vinyl;
    bool reflects;
    Color stockColor;
  };
  const Paint paints[] = {
      {m.carMainMaterial.get(), "Body", true, true, stock.stockColor},
      {m.hoodMat.get(), "Hood", true, true, stock.stockColor},
      {m.roofMat.get(), "Roof", true, true, stock.stockColor},
      {m.spoilerMat.get(), "Spoiler", false, true, stock.stockColor},
      {m.caliperMat.get(), "Caliper", false, false, stock.stockCaliperColor},
  };
  std::shared_ptr<const Image> vinyl;
  if (m.carMainMaterial || m.hoodMat || m.roofMat) {
    // A saved vinyl with no texture shows none, told once: the car is repainted from the save
    // after every customisation page, and the same missing name is not news each time.
    static std::string lastMissing;
    std::string type = CurrentCar::currentVinylType, name = CurrentCar::currentVinylID;
    const std::string wanted = id + "/" + type + "/" + name;
    const bool missing = !resources.has<Image>("Vinyls/" + type + "/" + name);
    if (missing && wanted == lastMissing) {
      type.clear();
      name.clear();
    }
    if (missing) lastMissing = wanted;
    vinyl = loadVinyl(resources, id, type, name);
  }
  const Color vinylColor = color("CurrentVinylColor", Color::white());
  for (const Paint& p : paints) {
    if (!p.material) continue;
    const std::string part = p.part;
    const float softness = number("Current" + part + "Softness");
    p.material->setColor(color("Current" + part + "Color", p.stockColor));
    if (p.vinyl) {
      p.material->setTexture(Material::kOverlayMainTex, vinyl);
      p.material->setColor(Material::kOverlayColor, vinylColor);
    }
    p.material->setFloat(Material::kGlossiness, softness * CurrentCar::softnessMultiplier);
    if (p.reflects) p.material->setFloat(Material::kReflectionGlossiness, softness);
    p.material->setFloat(Material::kMetallic, number("Current" + part + "Metallic"));
  }
  const Color window = color("CurrentWindowColor", stock.stockWindowColor);
  if (m.windowMat) m.windowMat->setColor(window);
  if (m.sideBackWindowMat) m.sideBackWindowMat->setColor(window);
  if (m.rimMat) {
    m.rimMat->setColor(color("CurrentRimColor", stock.stockRimColor));
    m.rimMat->setFloat(Material::kGlossiness, number("CurrentRimSoftness"));
    m.rimMat->setFloat(Material::kMetallic, number("CurrentRimMetallic"));
  }
  if (store.getInt(id + "CarLedEnabled") == 1 && m.carLedMat)
    m.carLedMat->setColor(color("CurrentCarLedColor", Color::clear()));
}

}  // namespace cs
