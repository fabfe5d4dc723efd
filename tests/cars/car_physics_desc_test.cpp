/*
 * Checks that the tuned car physics values come from the asset file alone. A default-built
 * CarPhysicsDesc holds zeros, tuned() holds usable values, and load() gives an empty optional for
 * a root whose file is absent, malformed, incomplete or mistyped.
 */
#include "cars/car_physics_desc.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace cs {
namespace {

namespace fs = std::filesystem;

/// An asset root of its own holding "car_physics/chassis.json" with `text` (none when null).
fs::path rootWith(const char* text, const std::string& name) {
  const fs::path root = fs::temp_directory_path() / ("cs_chassis_" + name);
  // The folder name is the same in each run, so a run that stopped before its cleanup may have
  // left one.
  fs::remove_all(root);
  fs::create_directories(root / "car_physics");
  // The temporary stream closes at the end of this statement, so the text is written before load()
  // reads it.
  if (text) std::ofstream(root / "car_physics" / "chassis.json") << text;
  return root;
}

TEST(CarPhysicsDesc, TheGamesFileIsTheOneSourceOfTheTunedValues) {
  const CarPhysicsDesc& tuned = CarPhysicsDesc::tuned();
  EXPECT_GT(tuned.spring, 0.0f);
  EXPECT_GT(tuned.damper, 0.0f);
  EXPECT_GT(tuned.steerAngle, tuned.highSpeedSteerAngle);
  EXPECT_GT(tuned.rearSidewaysStiffness, 0.0f);
  const CarPhysicsDesc none;
  EXPECT_EQ(none.spring, 0.0f) << "no copy of the tuned values in the code";
  EXPECT_EQ(none.steerAngle, 0.0f);
}

TEST(CarPhysicsDesc, ABadFileGivesNothing) {
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"missing", nullptr},
      {"not_json", "{ spring: "},
      {"not_an_object", "[1, 2]"},
      {"a_field_missing", R"({"spring": 32000})"},
      {"a_field_mistyped", R"({"spring": "stiff"})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = rootWith(c.text, c.name);
    EXPECT_FALSE(CarPhysicsDesc::load(root).has_value());
    fs::remove_all(root);
  }
}

}  // namespace
}  // namespace cs
