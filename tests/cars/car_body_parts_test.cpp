/*
 * Checks that the part lists, the part meshes and the fitting code agree. One test walks the
 * catalogue and loads each spoiler and hood option for each car; the other swaps parts on a menu
 * model and puts the stock ones back. A part added to the options needs a mesh under every car's
 * folder, or the first test stops there.
 */
#include "cars/car_body_parts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cars/car_content.h"
#include "cars/stock_car_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

namespace cs {
namespace {

using Kind = CarBodyParts::Kind;

class CarBodyPartsTest : public ::testing::Test {
 protected:
  void SetUp() override { registerCarContent(m_engine.resources()); }
  void TearDown() override { m_engine.clear(); }
  Resources& resources() { return m_engine.resources(); }
  // Dereferences both lookups unchecked, so the name must be that of a child which carries a
  // MeshRenderer.
  MeshRenderer& part(GameObject& car, const char* name) {
    return *car.findDeep(name)->getComponent<MeshRenderer>();
  }

  Engine m_engine;
};

TEST_F(CarBodyPartsTest, EveryCarHasEveryPartBuiltForItsBody) {
  const auto catalog = resources().load<StockCarCatalog>("CarCatalog");
  ASSERT_TRUE(catalog);
  for (const CarCatalogEntry& car : catalog->cars()) {
    const std::string& id = car.properties.carID;
    SCOPED_TRACE(id);
    for (Kind kind : {Kind::Spoiler, Kind::Hood}) {
      const auto& options = CarBodyParts::options(kind);
      ASSERT_FALSE(options.empty());
      EXPECT_EQ(options.front().id, "010") << "the stock part comes first";
      std::set<std::string> ids;
      for (const auto& o : options) {
        // insert().second is false for an id already in the set, which catches duplicates within
        // one kind. The set is new for each kind, as spoilers and hoods share ids such as "010".
        EXPECT_TRUE(ids.insert(o.id).second) << o.id << " twice";
        EXPECT_GT(o.basePrice, 0);
        const auto mesh = resources().load<Mesh>(CarBodyParts::folder(id, kind) + "/" + o.id);
        ASSERT_TRUE(mesh) << o.id;
        // "No spoiler" is the one part with nothing to draw.
        const bool empty = kind == Kind::Spoiler && o.id == "020";
        EXPECT_EQ(mesh->triangleCount() == 0, empty) << o.id;
      }
    }
  }
}

TEST_F(CarBodyPartsTest, FittingSwapsThePartAndTheStockOneComesBack) {
  GameObject* car = m_engine.instantiate("CarPartsSimple/010_PartsSimple");
  ASSERT_NE(car, nullptr);
  // Taken before the first fit, as these are the references for telling that the stock parts came
  // back.
  const auto stockSpoiler = part(*car, "Spoiler").mesh;
  const auto stockHood = part(*car, "Hood").materials;
  ASSERT_TRUE(CarBodyParts::fit(resources(), *car, "010", Kind::Spoiler, "050"));
  EXPECT_EQ(part(*car, "Spoiler").mesh, resources().load<Mesh>("CarParts/010/Spoilers/050"));
  ASSERT_TRUE(CarBodyParts::fit(resources(), *car, "010", Kind::Hood, "030"));
  EXPECT_NE(part(*car, "Hood").materials.front(), stockHood.front())
      << "the carbon hood is bare weave, not the hood paint";
  ASSERT_TRUE(CarBodyParts::fit(resources(), *car, "010", Kind::Hood, "020"));
  EXPECT_EQ(part(*car, "Hood").materials.front(), stockHood.front()) << "vents keep the paint";

  Log::Capture log;
  // The unknown spoiler "777" and the empty hood id both end in the stock part.
  CarBodyParts::fitSaved(resources(), *car, "010", "777", "");
  EXPECT_EQ(part(*car, "Spoiler").mesh, stockSpoiler);
  EXPECT_EQ(part(*car, "Hood").materials, stockHood);
  // The whole log is compared, so any extra line fails too.
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{"Car 010: no Spoiler part 777; fitting its stock one"})
      << "an unknown id is told, an empty one (an old save) is not";
}

}  // namespace
}  // namespace cs
