/*
 * Checks the car catalogue at two levels. The shipped assets are loaded once and tested for
 * completeness, order and pricing; throw-away asset roots get good and broken files, and the cars,
 * errors and log lines that come out are compared with what went in. A broken car is left out with
 * a message, while the first car, "010", is replaced by a copy built into the code, which must
 * stay equal to the shipped file.
 */
#include "cars/stock_car_catalog.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "cars/first_car_floor.h"
#include "cars/wheel_catalog.h"
#include "platform/core/log.h"

namespace cs {
namespace {

using Json = nlohmann::json;

// The catalogue and the log lines of its load are shared by the tests of this suite, so a test
// must only read them.
class ShippedCatalogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Must start before the load to catch its lines; they are copied out because the capture ends
    // with this function.
    Log::Capture log;
    s_catalog = new StockCarCatalog(StockCarCatalog::load(CS_ASSET_ROOT));
    s_log = new std::vector<std::string>(log.lines());
  }
  static void TearDownTestSuite() {
    delete s_catalog;
    delete s_log;
  }
  static inline StockCarCatalog* s_catalog = nullptr;
  static inline std::vector<std::string>* s_log = nullptr;
};

TEST_F(ShippedCatalogTest, LoadsEveryCarTheRulesNameWithoutAComplaint) {
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(s_log->empty()) << s_log->front();
  EXPECT_TRUE(s_catalog->errors().empty());
  EXPECT_GE(s_catalog->cars().size(), 20u);
  for (std::string_view id : StockCarCatalog::kRuleCarIDs) {
    SCOPED_TRACE(std::string(id));
    const CarCatalogEntry* car = s_catalog->find(id);
    ASSERT_TRUE(car);
    EXPECT_EQ(car->properties.carID, id);
    EXPECT_GT(car->properties.requiredLevel, 0);
    EXPECT_GT(car->properties.stockTorque, 0.0f);
    EXPECT_GT(car->properties.stockTopSpeed, 0.0f);
    EXPECT_GT(car->properties.weight, 0.0f);
    EXPECT_GT(car->properties.stockLevelPointMultiplier, 0.0f);
    EXPECT_GT(car->properties.stockColor.a, 0.0f) << "a transparent stock paint";
    // A narrower band than the 0.01..1 that the field's own range check accepts.
    EXPECT_GE(car->properties.stockSuspensionHeight, 0.06f);
    EXPECT_LE(car->properties.stockSuspensionHeight, 0.5f);
  }
  // More than the rules name: the catalogue has cars of its own.
  EXPECT_GT(s_catalog->cars().size(), StockCarCatalog::kRuleCarIDs.size());
}

TEST_F(ShippedCatalogTest, IsSortedByIdWithTheFirstCarFirstAndFree) {
  const auto& cars = s_catalog->cars();
  // Ids have three digits each, so text order is also number order and "010" comes before "040".
  EXPECT_TRUE(std::is_sorted(cars.begin(), cars.end(), [](const auto& a, const auto& b) {
    return a.properties.carID < b.properties.carID;
  }));
  ASSERT_FALSE(cars.empty());
  EXPECT_EQ(cars.front().properties.carID, "010");
  EXPECT_EQ(cars.front().properties.price, 0);
  EXPECT_EQ(cars.front().properties.requiredLevel, 1);
}

// Driving pays about 5,000 cash in a new player's first quarter hour (notes, drifts, a first
// challenge win; see assets/cars/README.md), so that buys the second car; the best cars take
// months of play.
TEST_F(ShippedCatalogTest, PricesRiseWithClassAndPerformance) {
  std::vector<const StockCarProperties*> cash;
  int diamondCars = 0;
  for (const auto& car : s_catalog->cars()) {
    // Diamond cars are only counted, and cars with a price of 0 such as the first one are skipped,
    // so the comparisons below see cash prices alone.
    if (car.properties.diamondPrice)
      ++diamondCars;
    else if (car.properties.price > 0)
      cash.push_back(&car.properties);
  }
  EXPECT_GE(diamondCars, 2);
  ASSERT_FALSE(cash.empty());
  std::sort(cash.begin(), cash.end(), [](auto* a, auto* b) { return a->price < b->price; });
  EXPECT_GE(cash.front()->price, 2000);
  EXPECT_LE(cash.front()->price, 8000);
  EXPECT_GE(cash.back()->price, 200000);
  // Comparing each car with the next cheaper one is enough: if no step goes down, no dearer car
  // falls below a cheaper one further back.
  for (size_t i = 1; i < cash.size(); ++i) {
    SCOPED_TRACE(cash[i]->carID);
    EXPECT_GE(cash[i]->requiredLevel, cash[i - 1]->requiredLevel)
        << "a dearer car of a lower class";
    // Performance is top speed plus a hundredth of the torque: 200 with a torque of 350 scores
    // 203.5. Torque thus weighs little, and a dearer car may have a slightly lower top speed if
    // its torque makes up for it.
    EXPECT_GE(cash[i]->stockTopSpeed + 0.01f * cash[i]->stockTorque,
              cash[i - 1]->stockTopSpeed + 0.01f * cash[i - 1]->stockTorque)
        << "a dearer car that is slower";
  }
}

TEST_F(ShippedCatalogTest, StockWheelsAndBodyStylesExist) {
  Log::Capture log;
  const WheelCatalog wheels = WheelCatalog::load(CS_ASSET_ROOT);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_GE(wheels.rims.size(), 8u);
  EXPECT_EQ(wheels.tires.size(), 7u);
  std::set<std::string> styles;
  for (const auto& car : s_catalog->cars()) {
    SCOPED_TRACE(car.properties.carID);
    EXPECT_TRUE(wheels.findRim(car.properties.stockRimID));
    EXPECT_TRUE(wheels.findTire(car.properties.stockTireSizeID));
    EXPECT_EQ(car.properties.stockTireType, "Standard");
    styles.insert(car.model.bodyStyle);
  }
  // Each of these styles needs at least one car. A car with a style outside this list does not
  // fail here.
  for (const char* style :
       {"hatchback", "coupe", "sedan", "muscle", "sports", "jdm", "suv", "supercar"})
    EXPECT_TRUE(styles.count(style)) << style << " has no car";
}

// A throw-away asset root: the shipped body styles and whatever car files a test writes.
class CatalogFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    m_root = std::filesystem::temp_directory_path() /
             ("cs_catalog_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_root / "cars");
    // Loading checks each car's model.bodyStyle against these, so without them even a good car
    // file would be refused.
    std::filesystem::copy(std::filesystem::path(CS_ASSET_ROOT) / "car_bodies",
                          m_root / "car_bodies");
  }
  void TearDown() override { std::filesystem::remove_all(m_root); }

  // Gives a record known to load, so that a test can spoil one field and be sure that this field
  // causes the refusal.
  static Json shippedCar(const std::string& id) {
    std::ifstream in(std::filesystem::path(CS_ASSET_ROOT) / "cars" / (id + ".json"));
    return Json::parse(in);
  }
  // Replaces a file of the same name.
  std::filesystem::path write(const std::string& name, const std::string& text) {
    const auto path = m_root / "cars" / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path m_root;
};

// Each file but 010.json has one fault of a different kind: a missing field, an unknown name, a
// wrong type, a value out of range, fields that contradict each other, broken JSON or a bad file
// name.
TEST_F(CatalogFolderTest, EachBadFileIsOneMessageNamingItsFieldAndIsLeftOut) {
  write("010.json", shippedCar("010").dump(2));
  Json noPrice = shippedCar("040");
  noPrice.erase("price");
  Json noStyle = shippedCar("050");
  noStyle["model"]["bodyStyle"] = "limousine";
  Json mistypedModel = shippedCar("080");
  mistypedModel["model"]["length"] = "long";
  Json noModel = shippedCar("090");
  noModel.erase("model");
  Json heavy = shippedCar("110");
  // Still fits a float, whose limit is about 3.4e38, so it passes as a number and is refused by
  // the range.
  heavy["weight"] = 3e38;
  Json badWindows = shippedCar("095");
  // Refused in relation to another field, not for its type.
  badWindows["model"]["windshieldTop"] = 0.2;
  struct Case {
    std::string file;
    std::string text;
    std::string message;  ///< after the file's path
  };
  const Case cases[] = {
      {"040.json", noPrice.dump(), ": field \"price\" is missing"},
      {"050.json", noStyle.dump(),
       ": field \"model.bodyStyle\" names no body style (\"limousine\")"},
      {"080.json", mistypedModel.dump(), ": field \"model.length\" must be a number"},
      {"090.json", noModel.dump(), ": field \"model\" is missing"},
      {"095.json", badWindows.dump(),
       ": field \"model.windshieldTop\" must lie behind windshieldBase"},
      {"100.json", "{ not json", ": not valid JSON"},
      {"110.json", heavy.dump(), ": field \"weight\" must lie in 100..20000, not 3e+38"},
      {"notes.json", "{}", ": the file name must be a car id of three digits, like 010.json"},
  };
  for (const Case& c : cases) write(c.file, c.text);

  Log::Capture log;
  const StockCarCatalog catalog = StockCarCatalog::load(m_root);
  ASSERT_EQ(catalog.cars().size(), 1u);
  EXPECT_EQ(catalog.cars().front().properties.carID, "010");
  // Equal lists mean that each error is logged once, in the same order, and that nothing else is
  // logged.
  EXPECT_EQ(log.lines(), catalog.errors());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = (m_root / "cars" / c.file).string();
    // rfind(path, 0) looks at position 0 only, so it means "starts with". The count is taken per
    // path because the errors also name rule cars that have no file here, such as 200.
    const auto mentions =
        std::count_if(catalog.errors().begin(), catalog.errors().end(),
                      [&](const std::string& e) { return e.rfind(path, 0) == 0; });
    EXPECT_EQ(mentions, 1);
    // Only the start is compared, since a message may go on, as the one for broken JSON does with
    // the parser's own words.
    const auto it =
        std::find_if(catalog.errors().begin(), catalog.errors().end(),
                     [&](const std::string& e) { return e.rfind(path + c.message, 0) == 0; });
    EXPECT_NE(it, catalog.errors().end());
  }
}

// A bad entry costs only itself: the good rim and the good tyre beside it still load.
TEST_F(CatalogFolderTest, AWheelPartOutOfRangeIsLeftOutWithItsFieldNamed) {
  std::filesystem::create_directories(m_root / "wheels");
  const std::string good =
      R"({"partNo": "010", "name": "Five", "price": 2000, "style": "straight", "spokes": 5, )"
      R"("spokeWidth": 0.06, "spokeTipWidth": 0.05, "twist": 0, "dish": 0.03})";
  Json wide = Json::parse(good), twisted = Json::parse(good), dear = Json::parse(good);
  // The good rim is entry 0 of the array, so the three spoiled ones are reported as rims 1, 2 and
  // 3, counted from zero.
  wide["spokeWidth"] = 1e30;
  twisted["twist"] = 720;
  dear["price"] = -5;
  std::ofstream(m_root / "wheels" / "rims.json")
      << Json::array({Json::parse(good), wide, twisted, dear}).dump();
  std::ofstream(m_root / "wheels" / "tires.json")
      << R"([{"partNo": "010", "name": "Low", "price": 0},)"
      << R"( {"partNo": "020", "name": "Sport", "price": -1}])";
  Log::Capture log;
  const WheelCatalog wheels = WheelCatalog::load(m_root);
  EXPECT_EQ(wheels.rims.size(), 1u);
  EXPECT_EQ(wheels.tires.size(), 1u);
  const std::string rims = (m_root / "wheels" / "rims.json").string();
  const std::string tires = (m_root / "wheels" / "tires.json").string();
  // The whole log is compared, so the order counts too: rims before tyres, each in file order.
  EXPECT_EQ(log.lines(),
            (std::vector<std::string>{
                rims + ": rim 1: field \"spokeWidth\" must lie in 0.001..0.3, not 1e+30",
                rims + ": rim 2: field \"twist\" must lie in -90..90, not 720",
                rims + ": rim 3: field \"price\" must lie in 0..100000000, not -5",
                tires + ": tyre 1: field \"price\" must lie in 0..100000000, not -1"}));
}

TEST_F(CatalogFolderTest, TheFirstCarIsNeverMissing) {
  Json weightless = shippedCar("010");
  // A number, but below the least weight of 100, so the range check refuses the record.
  weightless["weight"] = 0;
  const struct {
    const char* name;
    std::string text;  ///< of cars/010.json; empty: no file
  } cases[] = {
      {"no file", ""},
      {"a value out of range", weightless.dump()},
      {"not JSON", "{ \"carID\": \"010\","},
  };
  const StockCarCatalog shipped = StockCarCatalog::load(CS_ASSET_ROOT);
  // Refers into `shipped`, which must therefore outlive the loop.
  const StockCarProperties& real = shipped.find("010")->properties;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the file of the case before; with no file there, remove() just returns false.
    std::filesystem::remove(m_root / "cars" / "010.json");
    if (!c.text.empty()) write("010.json", c.text);
    write("040.json", shippedCar("040").dump());
    Log::Capture log;
    const StockCarCatalog catalog = StockCarCatalog::load(m_root);
    const CarCatalogEntry* first = catalog.find("010");
    ASSERT_NE(first, nullptr) << "the built-in copy stands in";
    EXPECT_EQ(catalog.cars().front().properties.carID, "010");
    EXPECT_FLOAT_EQ(first->properties.weight, real.weight);
    EXPECT_FLOAT_EQ(first->properties.stockTorque, real.stockTorque);
    EXPECT_EQ(first->model.bodyStyle, shipped.find("010")->model.bodyStyle);
    // The notice tells that the copy is in use and names the file at fault; it must reach the log
    // as well.
    ASSERT_FALSE(catalog.floorNotice().empty());
    EXPECT_NE(catalog.floorNotice().find((m_root / "cars" / "010.json").string()),
              std::string::npos);
    EXPECT_TRUE(log.contains(catalog.floorNotice()));
  }
}

TEST(FirstCarFloor, IsTheShippedFirstCar) {
  std::ifstream in(std::filesystem::path(CS_ASSET_ROOT) / "cars" / "010.json");
  // Compares the parsed values, so layout and the order of keys may differ between the two.
  EXPECT_EQ(Json::parse(firstCarFloorJson()), Json::parse(in))
      << "assets/cars/010.json and its built-in copy differ: change both together";
  EXPECT_TRUE(StockCarCatalog::load(CS_ASSET_ROOT).floorNotice().empty())
      << "the shipped file is used, not the copy";
}

TEST_F(CatalogFolderTest, EachMissingRuleCarIsReportedOnce) {
  write("010.json", shippedCar("010").dump());
  write("200.json", shippedCar("200").dump());
  Log::Capture log;
  const StockCarCatalog catalog = StockCarCatalog::load(m_root);
  EXPECT_EQ(catalog.cars().size(), 2u);
  // Two rule cars have files, so each of the others must account for exactly one error.
  EXPECT_EQ(catalog.errors().size(), StockCarCatalog::kRuleCarIDs.size() - 2);
  const std::string missing =
      (m_root / "cars" / "095.json").string() + ": cannot read the car data file";
  EXPECT_EQ(std::count(catalog.errors().begin(), catalog.errors().end(), missing), 1);
}

// The built-in first car stands in for a missing or bad 010.json, but not when the whole folder is
// gone.
TEST_F(CatalogFolderTest, NoFolderGivesAnEmptyCatalogue) {
  std::filesystem::remove_all(m_root);
  Log::Capture log;
  const StockCarCatalog catalog = StockCarCatalog::load(m_root);
  EXPECT_TRUE(catalog.cars().empty());
  EXPECT_FALSE(catalog.errors().empty());
}

}  // namespace
}  // namespace cs
