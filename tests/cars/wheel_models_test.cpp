// The wheel seen from outside: every rim design, at every tyre size it is scaled for, keeps its
// hub and spokes in front of the brake disc and turns clear of the caliper, shows the disc
// between its spokes, and looks unlike every other design.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cars/car_mesh_parts.h"
#include "cars/tire_sizes.h"
#include "cars/wheel_catalog.h"
#include "cars/wheel_models.h"
#include "platform/core/log.h"

namespace cs {
namespace {

/// The x of every surface of `submesh` (-1: all) a ray along +X through (y, z) crosses.
std::vector<float> crossings(const Mesh& mesh, int submesh, float y, float z) {
  std::vector<float> out;
  const int first = submesh < 0 ? 0 : submesh, last = submesh < 0 ? mesh.submeshCount() : first + 1;
  for (int s = first; s < last; ++s) {
    const SubMesh part = mesh.submesh(s);
    for (uint32_t i = part.firstIndex; i + 2 < part.firstIndex + part.indexCount; i += 3) {
      const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                 c = mesh.positions[mesh.indices[i + 2]];
      // Barycentric weights of (y, z) in the triangle projected on the wheel's plane.
      const float d = (b.y - a.y) * (c.z - a.z) - (c.y - a.y) * (b.z - a.z);
      if (std::abs(d) < 1e-12f) continue;
      const float u = ((y - a.y) * (c.z - a.z) - (c.y - a.y) * (z - a.z)) / d;
      const float v = ((b.y - a.y) * (z - a.z) - (y - a.y) * (b.z - a.z)) / d;
      if (u < 0.0f || v < 0.0f || u + v > 1.0f) continue;
      out.push_back(a.x + u * (b.x - a.x) + v * (c.x - a.x));
    }
  }
  return out;
}

std::optional<float> nearest(const std::vector<float>& xs) {
  if (xs.empty()) return std::nullopt;
  return *std::min_element(xs.begin(), xs.end());
}

/// The rim as the assembly fits it for a tyre size: scaled across the axle only.
Mesh scaledRim(const RimDesign& design, float scale) {
  Mesh rim = rimMesh(design);
  for (Vec3& p : rim.positions) p = {p.x, p.y * scale, p.z * scale};
  return rim;
}

class WheelModelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    catalog = WheelCatalog::load(CS_ASSET_ROOT);
    ASSERT_EQ(catalog.rims.size(), 10u);
  }
  Log::Capture quiet;
  WheelCatalog catalog;
  // The brake parts at the unit wheel's size; the wheel mount scales them with the rims.
  const Mesh disk = car_mesh::diskMesh();
  const Mesh caliper = car_mesh::caliperMesh(1.0f);
};

TEST_F(WheelModelsTest, HubsAndSpokesStayInFrontOfTheBrakesAtEveryTyreSize) {
  constexpr int kAngles = 72;
  constexpr float kStep = 0.008f;
  // The caliper stands still while the spokes turn past it: at each radius it covers, the
  // spokes must clear its outer face at every angle.
  std::vector<float> caliperFace;
  for (float r = kStep; r < 0.16f; r += kStep) {
    float face = 1.0f;
    for (int j = 0; j < kAngles; ++j) {
      const float b = 2.0f * kPi * float(j) / float(kAngles);
      if (const auto x = nearest(crossings(caliper, -1, r * std::cos(b), r * std::sin(b))))
        face = std::min(face, *x);
    }
    caliperFace.push_back(face);
  }
  // A rim's spokes reach deepest at a given radius when it is scaled up most, and its hub is
  // smallest when scaled down most: the two ends of the tyre sizes.
  float smallest = 1e9f, largest = 0.0f;
  for (std::string_view size : kTireSizeIDs) {
    smallest = std::min(smallest, rimScaleForTireSize(size));
    largest = std::max(largest, rimScaleForTireSize(size));
  }
  // The catalogue takes a dish of up to 0.2 m: a design asking for the most still keeps its hub
  // in front of the brakes.
  std::vector<RimDesign> designs = catalog.rims;
  RimDesign deepDish = catalog.rims.front();
  deepDish.part.partNo = "deepest";
  deepDish.dish = 0.2f;
  designs.push_back(deepDish);
  for (const RimDesign& design : designs) {
    for (const float scale : {smallest, largest}) {
      SCOPED_TRACE(design.part.partNo + " scaled " + std::to_string(scale));
      const Mesh rim = scaledRim(design, scale);
      for (size_t step = 0; step < caliperFace.size(); ++step) {
        const float r = kStep * float(step + 1);
        for (int k = 0; k < kAngles; ++k) {
          const float a = 2.0f * kPi * float(k) / float(kAngles);
          const float y = r * std::cos(a), z = r * std::sin(a);
          const std::vector<float> metal = crossings(rim, 0, y, z);
          if (metal.empty()) continue;
          const float deepest = *std::max_element(metal.begin(), metal.end());
          // The disc turns with the rim: none of the rim's metal may reach into it.
          if (const auto face = nearest(crossings(disk, -1, y, z))) {
            ASSERT_LT(deepest, *face) << "the rim's metal passes through the disc at r " << r;
          }
          ASSERT_LT(deepest, caliperFace[step]) << "a spoke turns through the caliper at r " << r;
        }
      }
    }
  }
}

TEST_F(WheelModelsTest, TheDiscShowsBetweenTheSpokesAndTheHubCoversItsMiddle) {
  constexpr int kAngles = 180;
  for (const RimDesign& design : catalog.rims) {
    SCOPED_TRACE(design.part.partNo);
    const Mesh rim = rimMesh(design);
    int discSeen = 0;
    for (int k = 0; k < kAngles; ++k) {
      const float a = 2.0f * kPi * float(k) / float(kAngles);
      const float r = 0.12f;
      const float y = r * std::cos(a), z = r * std::sin(a);
      const auto metal = nearest(crossings(rim, 0, y, z));
      const auto dark = nearest(crossings(rim, 1, y, z));
      const auto face = nearest(crossings(disk, -1, y, z));
      ASSERT_TRUE(face) << "the disc reaches out to where the spokes end";
      if ((!metal || *face < *metal) && (!dark || *face < *dark)) ++discSeen;
    }
    // A pressed steel wheel hides its brakes; every spoked design shows them.
    if (design.style == "steel")
      EXPECT_EQ(discSeen, 0);
    else
      EXPECT_GT(discSeen, kAngles / 10);
    // Straight on at the axle the rim's own centre shows, never the brake behind it.
    for (const float r : {0.0f, 0.02f, 0.04f}) {
      const auto metal = nearest(crossings(rim, -1, r, 0.001f));
      ASSERT_TRUE(metal);
      if (const auto face = nearest(crossings(disk, -1, r, 0.001f))) {
        EXPECT_LT(*metal, *face);
      }
    }
  }
}

TEST_F(WheelModelsTest, TheTenDesignsLookDifferentFromTheFront) {
  // What a player sees of each face: on a grid over the rim, whether the metal is in front.
  constexpr int kGrid = 48;
  std::vector<std::vector<bool>> looks;
  for (const RimDesign& design : catalog.rims) {
    const Mesh rim = rimMesh(design);
    std::vector<bool> look;
    for (int i = 0; i < kGrid; ++i)
      for (int j = 0; j < kGrid; ++j) {
        const float y = kRimRadius * (2.0f * (float(i) + 0.5f) / kGrid - 1.0f);
        const float z = kRimRadius * (2.0f * (float(j) + 0.5f) / kGrid - 1.0f);
        const auto metal = nearest(crossings(rim, 0, y, z));
        const auto dark = nearest(crossings(rim, 1, y, z));
        look.push_back(metal && (!dark || *metal < *dark));
      }
    looks.push_back(std::move(look));
  }
  for (size_t a = 0; a < looks.size(); ++a)
    for (size_t b = a + 1; b < looks.size(); ++b) {
      int differ = 0;
      for (size_t i = 0; i < looks[a].size(); ++i) differ += looks[a][i] != looks[b][i];
      EXPECT_GT(differ, kGrid * kGrid / 25)
          << catalog.rims[a].part.partNo << " and " << catalog.rims[b].part.partNo << " look alike";
    }
}

}  // namespace
}  // namespace cs
