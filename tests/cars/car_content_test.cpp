/*
 * Checks the content that registerCarContent() adds to the engine's resources: that its paths
 * load, that records carry the ids their paths promise, and that wheels, vinyls and the menu model
 * fit together. SetUp registers it before each test, and the tests then fetch everything by type
 * and path. FittedWheelsTest goes one step further and hands the wheel positions of an
 * instantiated menu model to fitWheels(). Its fallbacks are compared with the catalog's stock
 * record and with the captured log lines.
 */
#include "cars/car_content.h"

#include <gtest/gtest.h>

#include <set>

#include "cars/car_materials.h"
#include "cars/car_model_meshes.h"
#include "cars/car_wheels.h"
#include "cars/part_keeper_simple.h"
#include "cars/part_properties.h"
#include "cars/stock_car_catalog.h"
#include "cars/tire_sizes.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/image.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace cs {
namespace {

class CarContentTest : public ::testing::Test {
 protected:
  void SetUp() override { registerCarContent(m_engine.resources()); }
  void TearDown() override { m_engine.clear(); }
  Resources& resources() { return m_engine.resources(); }
  // The handle is gone when this returns, so the reference relies on the resources keeping the
  // catalog loaded.
  const StockCarCatalog& catalog() { return *resources().load<StockCarCatalog>("CarCatalog"); }

  Engine m_engine;
};

TEST_F(CarContentTest, NothingIsBuiltUntilItIsAskedFor) {
  // Only what a factory made can be freed; right after registering nothing has been made.
  EXPECT_EQ(resources().unloadUnused(), 0);
  // Both handles are temporaries that die with their statement. Nobody holds the two assets by the
  // time of the last call, so it frees exactly 2; a handle kept in a variable would lower that
  // count.
  EXPECT_TRUE(resources().load<CarModelMeshes>("CarModels/010"));
  EXPECT_TRUE(resources().load<Image>("Vinyls/Plain/001"));
  EXPECT_EQ(resources().unloadUnused(), 2);
}

TEST_F(CarContentTest, EveryCarHasItsAssets) {
  for (const auto& car : catalog().cars()) {
    const std::string& id = car.properties.carID;
    SCOPED_TRACE(id);
    // The type is part of the lookup: the same path gives the car's record here and its prefab
    // further down.
    const auto record = resources().load<StockCarProperties>("CarPrefabs/" + id + "_Car");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->carID, id);
    for (const std::string& path :
         {"CarPrefabs/" + id + "_Car", "CarPartsSimple/" + id + "_PartsSimple", "CarShadows/" + id})
      EXPECT_TRUE(resources().has<Prefab>(path)) << path;
    const auto brake = resources().load<Material>("BrakeLightMaterials/" + id);
    ASSERT_TRUE(brake);
    EXPECT_EQ(brake->kind(), ShaderKind::Emissive);
    EXPECT_EQ(brake->color(), car.properties.stockRearLightColor);
    EXPECT_FLOAT_EQ(brake->getFloat(Material::kIntensity), 1.0f);
  }
  // The garage's line-up loads the folder and gets it in id order.
  const auto lineUp = resources().loadAll<StockCarProperties>("CarPrefabs");
  // Equal sizes mean that the folder holds one record per car and no other record of this type.
  ASSERT_EQ(lineUp.size(), catalog().cars().size());
  EXPECT_EQ(lineUp.front().first, "CarPrefabs/010_Car");
}

TEST_F(CarContentTest, SharedMaterialsWheelsVinylsAndEffectsExist) {
  const char* materials[] = {"carpaint_main",
                             "carpaint_hood",
                             "carpaint_roof",
                             "carpaint_spoiler",
                             "caliper",
                             "carpaint_windows",
                             "carpaint_windows_sideback",
                             "rim",
                             "tire_side",
                             "disk",
                             "diskDiffuse",
                             "WheelsLOD",
                             "carled"};
  for (const char* name : materials)
    EXPECT_TRUE(resources().load<Material>(std::string("CarMaterials/") + name)) << name;
  // One material per path, shared by whoever loads it: painting it paints every car.
  EXPECT_EQ(resources().load<Material>("CarMaterials/rim"),
            resources().load<Material>("CarMaterials/rim"));

  const auto rims = resources().loadAll<PartRecord>("Wheels/Rims");
  EXPECT_GE(rims.size(), 8u);
  std::set<std::string> rimIDs;
  for (const auto& [path, rim] : rims) {
    SCOPED_TRACE(path);
    // The last part of the path is the part number, so a saved rim ID is enough to find both the
    // record and the prefab.
    EXPECT_EQ(path, "Wheels/Rims/" + rim->partNo);
    EXPECT_GT(rim->price, 0);
    EXPECT_FALSE(rim->name.empty());
    EXPECT_TRUE(resources().has<Prefab>(path));
    rimIDs.insert(rim->partNo);
  }
  // A set drops duplicates, so a part number used by two rims would make it smaller than the list.
  EXPECT_EQ(rimIDs.size(), rims.size());
  for (std::string_view size : kTireSizeIDs) {
    const std::string path = "Wheels/Tires/Standard/" + std::string(size) + "_Tire";
    EXPECT_TRUE(resources().has<Prefab>(path)) << path;
    // The file name has a suffix that the part number lacks: the record at "040_Tire" has partNo
    // "040".
    EXPECT_EQ(resources().load<PartRecord>(path)->partNo, size);
  }
  for (const char* family : {"Plain", "Colorful", "Camouflage"}) {
    SCOPED_TRACE(family);
    const auto vinyls = resources().loadAll<Image>(std::string("Vinyls/") + family);
    ASSERT_GE(vinyls.size(), 6u);
    EXPECT_EQ(vinyls.front().first, std::string("Vinyls/") + family + "/000");
    const Image& blank = *vinyls.front().second;
    // Pixels are four bytes with alpha last, hence the start at 3 and the step of 4. Image "000"
    // must have zero alpha throughout, because loadVinyl() shows the plain one when a vinyl is
    // absent.
    for (size_t i = 3; i < blank.pixels.size(); i += 4)
      ASSERT_EQ(blank.pixels[i], 0) << "the blank vinyl covers";
    // Every other vinyl covers something.
    for (size_t v = 1; v < vinyls.size(); ++v) {
      const Image& image = *vinyls[v].second;
      bool covers = false;
      // One pixel with alpha above 128 is enough, and the loop stops there.
      for (size_t i = 3; i < image.pixels.size() && !covers; i += 4) covers = image.pixels[i] > 128;
      EXPECT_TRUE(covers) << vinyls[v].first;
    }
  }
  for (const char* effect : {"Misc/OffroadSound", "Misc/WheelSandDefault", "Misc/NosLightEffect",
                             "Misc/HeadLight", "Misc/CinematicCameraPositions"})
    EXPECT_TRUE(resources().has<Prefab>(effect)) << effect;
  EXPECT_TRUE(resources().load<Material>("Misc/SkidMat"));
}

TEST_F(CarContentTest, RimScaleFollowsTheTyreSize) {
  struct Case {
    const char* size;
    float scale;
  };
  // The scale falls as the size ID rises, from 1.21 for "010" to 0.75 for "070". An unknown or
  // empty ID gives 1, the same as "040", so a bad save leaves the rim at its modelled size.
  const Case cases[] = {{"010", 1.21f}, {"020", 1.17f}, {"030", 1.09f},
                        {"040", 1.0f},  {"050", 0.9f},  {"060", 0.8f},
                        {"070", 0.75f}, {"999", 1.0f},  {"", 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(rimScaleForTireSize(c.size), c.scale) << c.size;
}

/// The menu model of car 010 with the wheels `fitWheels` puts on it.
class FittedWheelsTest : public CarContentTest {
 protected:
  FittedWheels fit(std::string_view rim, std::string_view type, std::string_view size) {
    // Every call makes a new menu model, and the earlier ones stay in the engine until teardown.
    // The returned wheels therefore belong to the latest model only.
    GameObject* parts = m_engine.instantiate("CarPartsSimple/010_PartsSimple");
    return fitWheels(m_engine, parts->getComponent<PartKeeperSimple>()->wheelPositions,
                     catalog().find("010")->properties, rim, type, size);
  }
};

TEST_F(FittedWheelsTest, RimsAreScaledForTheTyreAndTurnedOutwards) {
  Log::Capture log;
  const FittedWheels w = fit("050", "Standard", "070");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(w.rimID, "050");
  EXPECT_EQ(w.tireSizeID, "070");
  // Odd indices are the right-hand wheels. They are turned half way round the vertical axis so
  // that the rim's outer face points away from the car on both sides.
  const float turns[4] = {0.0f, 180.0f, 0.0f, 180.0f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(w.rims[i]);
    ASSERT_TRUE(w.tires[i]);
    EXPECT_EQ(w.rims[i]->name(), "Rim050");
    // Size "070" scales the rim by 0.75 in y and z, the plane of the wheel, while x, its width
    // along the axle, stays 1. The tyre itself is not scaled.
    EXPECT_NEAR(glm::length(w.rims[i]->transform().localScale() - Vec3(1.0f, 0.75f, 0.75f)), 0.0f,
                1e-6f);
    EXPECT_NEAR(glm::length(w.tires[i]->transform().localScale() - Vec3(1.0f)), 0.0f, 1e-6f);
    EXPECT_NEAR(w.rims[i]->transform().localEulerAngles().y, turns[i], 1e-3f);
    EXPECT_EQ(w.rims[i]->getComponent<PartProperties>()->partNo, "050");
  }
}

TEST_F(FittedWheelsTest, SavedPartsThatNameNoModelFallBackToTheStockOnes) {
  struct Case {
    const char *rim, *type, *size;
    int messages;
  };
  // The count is per faulty part, not per wheel, so four wheels with a bad rim still log one line.
  // A wrong tyre folder and a wrong tyre size count as one fault together, which is why the fourth
  // case gives 2 and not 3.
  const Case cases[] = {
      {"999", "Standard", "040", 1},  // no such rim
      {"010", "Standard", "999", 1},  // no such tyre size
      {"010", "Racing", "040", 1},    // no such tyre folder
      {"999", "Racing", "999", 2},    // both
      {"", "", "", 0},                // never written: the stock parts, quietly
  };
  const StockCarProperties& stock = catalog().find("010")->properties;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rim) + "/" + c.type + "/" + c.size);
    // A new capture for each case starts with no lines, so the counts do not add up over the loop.
    Log::Capture log;
    const FittedWheels w = fit(c.rim, c.type, c.size);
    EXPECT_EQ(int(log.lines().size()), c.messages);
    for (const std::string& line : log.lines())
      EXPECT_EQ(line.rfind("Car 010: no ", 0), 0u) << line;
    // The empty ID counts as bad here too: the wheels must report the stock rim's ID, not the
    // empty one that was asked for.
    const bool rimBad = std::string(c.rim) != "010";
    EXPECT_EQ(w.rimID, rimBad ? stock.stockRimID : std::string(c.rim));
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(w.rims[i]) << "a car without wheels";
      EXPECT_TRUE(w.tires[i]);
    }
  }
}

TEST_F(FittedWheelsTest, AMissingStockPartIsOneLineAndNoPart) {
  const StockCarProperties& stock = catalog().find("010")->properties;
  const std::string stockRim = "Wheels/Rims/" + stock.stockRimID;
  // Only the prefab goes; the car's record still names this rim. The fallback itself then has
  // nothing to load.
  resources().remove<Prefab>(stockRim);
  const struct {
    const char* rim;
    std::string line;
  } cases[] = {
      {"", "Car 010: no rim " + stockRim + ", its stock rim; it has none"},
      {stock.stockRimID.c_str(), "Car 010: no rim " + stockRim + ", its stock rim; it has none"},
      {"999", "Car 010: no rim Wheels/Rims/999, nor its stock rim " + stockRim + "; it has none"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rim);
    Log::Capture log;
    const FittedWheels w = fit(c.rim, "Standard", "040");
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line}) << "one line per fault";
    for (int i = 0; i < 4; ++i) {
      // With no rim to fall back on, the entries are null, so code that uses the fitted wheels has
      // to check each one.
      EXPECT_FALSE(w.rims[i]);
      EXPECT_TRUE(w.tires[i]) << "the tyres are still on";
    }
  }
}

TEST_F(CarContentTest, AVinylThatIsNotThereShowsNoVinyl) {
  Log::Capture log;
  // Comparing handles checks that the very same image is returned, not a copy that looks like it.
  EXPECT_EQ(loadVinyl(resources(), "010", "Colorful", "003"),
            resources().load<Image>("Vinyls/Colorful/003"));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(loadVinyl(resources(), "010", "Glitter", "001"),
            resources().load<Image>("Vinyls/Plain/000"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "Car 010: no vinyl Vinyls/Glitter/001; showing Vinyls/Plain/000");
}

TEST_F(CarContentTest, TheMenuModelHasItsCalipersInWheelOrder) {
  GameObject* parts = m_engine.instantiate("CarPartsSimple/140_PartsSimple");
  ASSERT_TRUE(parts);
  // The tag search covers the whole engine, so the count of four holds only while this is the one
  // model instantiated.
  const auto calipers = m_engine.findWithTag("caliper");
  ASSERT_EQ(calipers.size(), 4u);
  const auto* keeper = parts->getComponent<PartKeeperSimple>();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(glm::length(calipers[i]->transform().position() -
                            keeper->wheelPositions[i]->transform().position()),
                0.0f, 1e-5f);
    // Right-hand calipers are the left-hand ones mirrored in x.
    EXPECT_FLOAT_EQ(calipers[i]->transform().localScale().x, i % 2 == 0 ? 1.0f : -1.0f);
  }
  EXPECT_LT(calipers[0]->transform().position().x, 0.0f);
  // Larger z is further forward, so indices 0 and 1 are the front axle and 2 and 3 the rear.
  EXPECT_GT(calipers[0]->transform().position().z, calipers[2]->transform().position().z);
  // The body parts wear the shared materials.
  EXPECT_EQ(parts->find("Body")->getComponent<MeshRenderer>()->materials[0],
            resources().load<Material>("CarMaterials/carpaint_main"));
  EXPECT_EQ(parts->find("TailLights")->getComponent<MeshRenderer>()->materials[0],
            resources().load<Material>("BrakeLightMaterials/140"));
}

}  // namespace
}  // namespace cs
