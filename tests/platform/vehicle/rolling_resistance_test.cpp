#include <gtest/gtest.h>

#include "driving_test_world.h"
#include "platform/vehicle/ground_material_table.h"

namespace cs::testing {
namespace {

// Sand and grass hold a rolling wheel back; they must never hold a driven one at a standstill.
TEST(RollingResistance, SlowsTheCarButNeverStopsTheEngineFromPullingAway) {
  struct Row {
    const char* ground;
    float rolling;  // N·m per newton of load
  };
  const Row rows[] = {
      {"asphalt", 0.0f},
      {"grass", 0.02f},
      {"deep sand", 0.06f},
  };
  float previousSpeed = 1e9f;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ground);
    DrivingTestWorld w;
    GroundMaterialTable table;
    table.materials.push_back({&PhysicsMaterial::asphalt(), {1.0f, 1.0f, row.rolling}});
    w.car().groundMaterials = &table;
    w.simulate(0.5f);
    w.simulate(4.0f, fullGas);
    const float pulled = w.car().speed();
    EXPECT_GT(pulled, 20.0f) << "full gas from rest pulls away";
    EXPECT_LT(pulled, previousSpeed + 0.5f) << "more resistance, less speed";
    previousSpeed = pulled;
    // Coasting: the speed falls and the wheels never turn back the other way.
    w.simulate(20.0f);
    EXPECT_LT(w.car().speed(), pulled);
    EXPECT_GE(w.car().transform().inverseTransformDirection(w.body().velocity()).z, -0.05f);
  }
}

}  // namespace
}  // namespace cs::testing
