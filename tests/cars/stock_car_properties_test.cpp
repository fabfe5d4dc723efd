/*
 * Checks how one car record travels from JSON text to StockCarProperties. Text in memory goes
 * through parseStockCarProperties(); files go through loadStockCarProperties(), which also logs a
 * failure and holds the record's id against the file name. Tests of refusals mostly start from the
 * valid distinctRecord() and change or remove a single field, so the error can only come from that
 * field. Messages begin with the name of the source, which is "test.json" for text in memory.
 */
#include "cars/stock_car_properties.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace cs {
namespace {

using Json = nlohmann::json;

// Every data field with a value of its own, so a field read into the wrong member shows.
Json distinctRecord() {
  // The values must also be valid, since other tests spoil one field and expect the rest to pass;
  // a new required field has to be added here too. The JSON library turns the outer list into an
  // object because each element is a pair that starts with a string, while a colour's four numbers
  // stay an array.
  return Json{
      {"carID", "040"},
      {"requiredLevel", 3},
      {"price", 25000},
      {"diamondPrice", true},
      {"stockColor", {0.1, 0.2, 0.3, 0.4}},
      {"stockBodySoftness", 0.5},
      {"stockRimColor", {0.6, 0.7, 0.8, 0.9}},
      {"stockTireSizeID", "020"},
      {"stockTireType", "Sport"},
      {"stockRimID", "030"},
      {"stockTorque", 410},
      {"stockTopSpeed", 230},
      {"stockHandling", 0.45},
      {"stockTireTime", 11},
      {"stockDurability", 12},
      {"stockTransmissionType", "Manual 6"},
      {"stockGearDelay", 0.3},
      {"stockAccelerationMenu", 0.13},
      {"stockTopSpeedMenu", 0.14},
      {"stockHandlingMenu", 0.15},
      {"electricLevel", 2},
      {"stockRimMetallic", 0.16},
      {"stockRimSoftness", 0.17},
      {"stockWindowColor", {0.01, 0.02, 0.03, 0.04}},
      {"stockBuildType", "Drift"},
      {"stockCamber", 18},
      {"stockSuspensionHeight", 0.19},
      {"stockCarAttraction", 20},
      {"stockLevelPointMultiplier", 21},
      {"stockFrontLightColor", {0.11, 0.12, 0.13, 0.14}},
      {"stockRearLightColor", {0.21, 0.22, 0.23, 0.24}},
      {"stockCarViewDistance", 22},
      {"stockCaliperColor", {0.31, 0.32, 0.33, 0.34}},
      {"stockOffroadAbility", 23},
      {"aerodynamicMultiplier", 2.4},
      {"carType", "Coupe"},
      {"fuelType", "Diesel"},
      {"weight", 1350},
      {"stockFrontPositionX", 2.5},
      {"stockRearPositionX", 2.6},
      {"headLensStrenght", 2.7},
  };
}

// Goes through text on purpose, so that the tests cover the same parsing that a file's contents
// get.
StockCarLoadResult parse(const Json& json) {
  return parseStockCarProperties(json.dump(), "test.json");
}

// A file in the system's temporary folder that is removed with the fixture.
class CarFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time apart.
    m_dir = std::filesystem::temp_directory_path() /
            ("cs_cars_test_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  // Returns the full path, so that a table of cases can write a file and name it in one step.
  std::filesystem::path write(const std::string& name, const std::string& text) {
    const auto path = m_dir / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  std::filesystem::path m_dir;
};

TEST(StockCarPropertiesTest, ReadsEveryFieldIntoItsOwnMember) {
  const auto result = parse(distinctRecord());
  ASSERT_TRUE(result) << result.error;
  const StockCarProperties& car = *result.record;
  EXPECT_EQ(car.carID, "040");
  EXPECT_EQ(car.requiredLevel, 3);
  EXPECT_EQ(car.price, 25000);
  EXPECT_TRUE(car.diamondPrice);
  // Colours are compared exactly: a channel read as a double and narrowed to float gives the same
  // value as the float literal.
  EXPECT_EQ(car.stockColor, Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_FLOAT_EQ(car.stockBodySoftness, 0.5f);
  EXPECT_EQ(car.stockRimColor, Color(0.6f, 0.7f, 0.8f, 0.9f));
  EXPECT_EQ(car.stockTireSizeID, "020");
  EXPECT_EQ(car.stockTireType, "Sport");
  EXPECT_EQ(car.stockRimID, "030");
  EXPECT_FLOAT_EQ(car.stockTorque, 410);
  EXPECT_FLOAT_EQ(car.stockTopSpeed, 230);
  EXPECT_FLOAT_EQ(car.stockHandling, 0.45f);
  EXPECT_FLOAT_EQ(car.stockTireTime, 11);
  EXPECT_FLOAT_EQ(car.stockDurability, 12);
  EXPECT_EQ(car.stockTransmissionType, "Manual 6");
  EXPECT_FLOAT_EQ(car.stockGearDelay, 0.3f);
  EXPECT_FLOAT_EQ(car.stockAccelerationMenu, 0.13f);
  EXPECT_FLOAT_EQ(car.stockTopSpeedMenu, 0.14f);
  EXPECT_FLOAT_EQ(car.stockHandlingMenu, 0.15f);
  EXPECT_EQ(car.electricLevel, 2);
  EXPECT_FLOAT_EQ(car.stockRimMetallic, 0.16f);
  EXPECT_FLOAT_EQ(car.stockRimSoftness, 0.17f);
  EXPECT_EQ(car.stockWindowColor, Color(0.01f, 0.02f, 0.03f, 0.04f));
  EXPECT_EQ(car.stockBuildType, "Drift");
  EXPECT_FLOAT_EQ(car.stockCamber, 18);
  EXPECT_FLOAT_EQ(car.stockSuspensionHeight, 0.19f);
  EXPECT_FLOAT_EQ(car.stockCarAttraction, 20);
  EXPECT_FLOAT_EQ(car.stockLevelPointMultiplier, 21);
  EXPECT_EQ(car.stockFrontLightColor, Color(0.11f, 0.12f, 0.13f, 0.14f));
  EXPECT_EQ(car.stockRearLightColor, Color(0.21f, 0.22f, 0.23f, 0.24f));
  EXPECT_FLOAT_EQ(car.stockCarViewDistance, 22);
  EXPECT_EQ(car.stockCaliperColor, Color(0.31f, 0.32f, 0.33f, 0.34f));
  EXPECT_FLOAT_EQ(car.stockOffroadAbility, 23);
  EXPECT_FLOAT_EQ(car.aerodynamicMultiplier, 2.4f);
  EXPECT_EQ(car.carType, "Coupe");
  EXPECT_EQ(car.fuelType, "Diesel");
  EXPECT_FLOAT_EQ(car.weight, 1350);
  EXPECT_FLOAT_EQ(car.stockFrontPositionX, 2.5f);
  EXPECT_FLOAT_EQ(car.stockRearPositionX, 2.6f);
  EXPECT_FLOAT_EQ(car.headLensStrenght, 2.7f);
  // The record has no fields for these slots, so they must be empty by default and not left unset.
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(car.tiresFirst[i]) << "tyre slot " << i << " starts empty";
    EXPECT_FALSE(car.rimsFirst[i]) << "rim slot " << i << " starts empty";
  }
}

TEST(StockCarPropertiesTest, EachMissingFieldIsNamed) {
  const Json complete = distinctRecord();
  // Walks the complete record and erases from a copy, so the iteration stays valid. A field added
  // to distinctRecord() is covered here without further work, and must be a required one.
  for (const auto& [name, value] : complete.items()) {
    SCOPED_TRACE(name);
    Json json = complete;
    json.erase(name);
    const auto result = parse(json);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, "test.json: field \"" + name + "\" is missing");
  }
}

// Covers the kind of a value, not its size. The id shows the order of the checks: the number 10 is
// refused for not being a string, and only a string such as "10" or "0a0" gets as far as the check
// for three digits.
TEST(StockCarPropertiesTest, MistypedFieldsAreRefusedWithTheExpectedKind) {
  struct Case {
    const char* field;
    Json value;
    const char* error;
  };
  // Whole numbers must fit 32 signed bits, at most 2147483647, so 3000000000 is refused although
  // JSON can hold it.
  const Case cases[] = {
      // a price written as text
      {"price", "25000", "field \"price\" must be a whole number in the 32-bit range"},
      // an int with a fraction
      {"requiredLevel", 2.5, "field \"requiredLevel\" must be a whole number in the 32-bit range"},
      // an int beyond 32 bits
      {"price", 3000000000u, "field \"price\" must be a whole number in the 32-bit range"},
      {"electricLevel", -3000000000LL,
       "field \"electricLevel\" must be a whole number in the 32-bit range"},
      // a flag written as a number
      {"diamondPrice", 1, "field \"diamondPrice\" must be true or false"},
      // a float written as text
      {"stockTorque", "fast", "field \"stockTorque\" must be a number"},
      // a float too large for 32 bits
      {"weight", 1e300, "field \"weight\" must be a number"},
      // a colour with three channels, as a name, with a text channel
      {"stockColor",
       {1, 1, 1},
       "field \"stockColor\" must be a colour [r, g, b, a] of four numbers"},
      {"stockRimColor", "red",
       "field \"stockRimColor\" must be a colour [r, g, b, a] of four numbers"},
      {"stockWindowColor",
       {0, 0, "0", 1},
       "field \"stockWindowColor\" must be a colour [r, g, b, a] of four numbers"},
      // a string written as a number
      {"stockRimID", 10, "field \"stockRimID\" must be a string"},
      // car ids are three digits
      {"carID", 10, "field \"carID\" must be a string"},
      {"carID", "10", "field \"carID\" must be three decimal digits, not \"10\""},
      {"carID", "0a0", "field \"carID\" must be three decimal digits, not \"0a0\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
    Json json = distinctRecord();
    // Overwrites the valid value; the other fields stay good, so exactly one fault is left to
    // report.
    json[c.field] = c.value;
    const auto result = parse(json);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, std::string("test.json: ") + c.error);
  }
}

// These values have the right kind, so the limits of each field decide. A weight of 3e38 shows the
// border between the two checks: it still fits a float and is refused by the range, while 1e300
// does not fit and is refused as no number.
TEST(StockCarPropertiesTest, NumbersOutsideTheirRangeAreRefusedWithTheRangeNamed) {
  const struct {
    const char* field;
    Json value;
    const char* error;
  } cases[] = {
      // NaN physics: a weight near the float limit, none, or below none
      {"weight", 3e38, "field \"weight\" must lie in 100..20000, not 3e+38"},
      {"weight", 0, "field \"weight\" must lie in 100..20000, not 0"},
      {"weight", -1200, "field \"weight\" must lie in 100..20000, not -1200"},
      // a car that can only go backwards
      {"stockTopSpeed", -5, "field \"stockTopSpeed\" must lie in 1..600, not -5"},
      // a gearbox that never shifts, a car on stilts
      {"stockGearDelay", 1e30, "field \"stockGearDelay\" must lie in 0..5, not 1e+30"},
      {"stockSuspensionHeight", 1e30,
       "field \"stockSuspensionHeight\" must lie in 0.01..1, not 1e+30"},
      // off-road drag divides by the ability
      {"stockOffroadAbility", 0, "field \"stockOffroadAbility\" must lie in 0.01..100, not 0"},
      {"requiredLevel", -1, "field \"requiredLevel\" must lie in 0..100, not -1"},
      {"price", -5, "field \"price\" must lie in 0..100000000, not -5"},
      // a colour channel beyond full
      {"stockColor", {0.5, 1.5, 0.5, 1}, "field \"stockColor\" must have every channel in 0..1"},
      // a gearbox nobody makes
      {"stockTransmissionType", "Warp 9",
       "field \"stockTransmissionType\" must be Manual, Sequential or Automatic with 4 to 8 "
       "gears (\"Manual 6\"), not \"Warp 9\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
    Json json = distinctRecord();
    json[c.field] = c.value;
    const auto result = parse(json);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, std::string("test.json: ") + c.error);
  }
  // The edges are taken.
  Json edges = distinctRecord();
  // The limits themselves belong to the range: 100 is the least weight, 600 the greatest top speed
  // and 8 the most gears.
  edges["weight"] = 100;
  edges["stockTopSpeed"] = 600;
  edges["stockTransmissionType"] = "Sequential 8";
  EXPECT_TRUE(parse(edges)) << parse(edges).error;
}

TEST(StockCarPropertiesTest, AcceptsWholeNumbersForFloatsAndIgnoresUnknownFields) {
  Json json = distinctRecord();
  // The JSON library stores 1 as an integer, not as a floating-point number, so a check for the
  // latter alone would refuse it.
  json["stockOffroadAbility"] = 1;
  // Lets a car file carry entries for other readers without breaking the load.
  json["modelNotes"] = "read by the model generator";
  const auto result = parse(json);
  ASSERT_TRUE(result) << result.error;
  EXPECT_FLOAT_EQ(result.record->stockOffroadAbility, 1.0f);
}

TEST(StockCarPropertiesTest, TextThatIsNotARecordIsRefused) {
  struct Case {
    const char* text;
    const char* errorStart;
  };
  // The cut record is 16 characters long, so the parser meets the end of the text at column 17.
  // The array is valid JSON and is refused only because it is not an object.
  const Case cases[] = {
      {"{\"carID\": \"010\",",
       "test.json: not valid JSON (parse error at line 1, column 17"},  // cut
      {"", "test.json: not valid JSON ("},                              // empty file
      {"[1, 2, 3]", "test.json: not a JSON object of car fields"},      // an array
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = parseStockCarProperties(c.text, "test.json");
    EXPECT_FALSE(result);
    // rfind() with position 0 returns 0 when the error starts with the expected text, which leaves
    // the rest of the parser's wording open.
    EXPECT_EQ(result.error.rfind(c.errorStart, 0), 0u) << result.error;
  }
}

TEST(StockCarPropertiesTest, TheFirstCarShipsWithTheGame) {
  const auto path = stockCarFilePath(CS_ASSET_ROOT, "010");
  // Pins where car files live: "cars" under the asset root, named by the id.
  EXPECT_EQ(path, std::filesystem::path(CS_ASSET_ROOT) / "cars" / "010.json");
  const auto result = loadStockCarProperties(path);
  ASSERT_TRUE(result) << result.error;
  const StockCarProperties& car = *result.record;
  EXPECT_EQ(car.carID, "010");
  EXPECT_FALSE(car.diamondPrice);
  // These numbers are tied to assets/cars/010.json: a change of balance there has to be made here
  // and in the built-in copy of the first car as well.
  EXPECT_FLOAT_EQ(car.stockTorque, 350);
  EXPECT_FLOAT_EQ(car.stockTopSpeed, 200);
  EXPECT_FLOAT_EQ(car.stockHandling, 0.3f);
  EXPECT_FLOAT_EQ(car.stockGearDelay, 0.35f);
  EXPECT_FLOAT_EQ(car.stockOffroadAbility, 1.0f);
  EXPECT_EQ(car.stockRimID, "010");
  EXPECT_EQ(car.stockTireSizeID, "030");
  EXPECT_GT(car.stockLevelPointMultiplier, 0.0f) << "the first car must earn level points";
  EXPECT_GT(car.requiredLevel, 0) << "level 0 would make every part free";
}

TEST_F(CarFileTest, AGoodFileLoadsSilently) {
  // The file name has to match the record's carID "040", or the load would be refused.
  const auto path = write("040.json", distinctRecord().dump(2));
  // Started after the file is written and before the load, so an empty list means that the load
  // itself logged nothing.
  Log::Capture log;
  const auto result = loadStockCarProperties(path);
  ASSERT_TRUE(result) << result.error;
  EXPECT_EQ(result.record->carID, "040");
  EXPECT_TRUE(log.lines().empty());
}

// A caller can rely on a failure being both returned and logged, with the same text, for faults of
// the file itself as well as of its contents.
TEST_F(CarFileTest, EachFailureIsOneLogLineNamingTheFile) {
  Json mistyped = distinctRecord();
  mistyped["stockTopSpeed"] = "fast";
  Json missing = distinctRecord();
  missing.erase("headLensStrenght");
  struct Case {
    std::filesystem::path path;
    std::string error;
  };
  // The files are written while this table is built, so they are in place before the loop. Their
  // errors stay empty here because the messages need the paths that write() returns; `expected`
  // fills them in.
  const Case cases[] = {
      // no such file
      {m_dir / "050.json", (m_dir / "050.json").string() + ": cannot read the car data file"},
      // a folder where the file should be
      {m_dir, m_dir.string() + ": cannot read the car data file"},
      // a mistyped field
      {write("041.json", mistyped.dump()), ""},
      // a missing field
      {write("042.json", missing.dump()), ""},
      // a record filed under another car's name
      {write("090.json", distinctRecord().dump()), ""},
  };
  // The records in 041.json and 042.json also carry the id "040", yet the bad field is what gets
  // reported, so a record's fields are checked before its id is held against the file name. Only
  // 090.json, whose fields are all good, gets that far.
  const std::string expected[] = {
      cases[0].error,
      cases[1].error,
      cases[2].path.string() + ": field \"stockTopSpeed\" must be a number",
      cases[3].path.string() + ": field \"headLensStrenght\" is missing",
      cases[4].path.string() + ": field \"carID\" is \"040\" but the file is named for car \"090\"",
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].path.string());
    // A new capture for each case, so that lines from the case before are not counted.
    Log::Capture log;
    const auto result = loadStockCarProperties(cases[i].path);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.error, expected[i]);
    // Comparing with a list of one line also rules out a second message for the same failure.
    EXPECT_EQ(log.lines(), std::vector<std::string>{expected[i]});
  }
}

}  // namespace
}  // namespace cs
