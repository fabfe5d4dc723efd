/*
 * Checks the way from a car's JSON model description to its generated meshes. One test feeds small
 * changes to parseCarModelDesc() and compares the exact errors; the others take the catalog that
 * shipped() loads once. ShippedModelsTest builds every car a single time into s_models, and its
 * tests only read from there. They measure the meshes against the car's description and stock
 * record, often through a CarBodyShape made from the same inputs. Lengths are in metres, with y
 * up, z forward and the left side at negative x.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "cars/car_body_shape.h"
#include "cars/car_model_desc.h"
#include "cars/car_model_meshes.h"
#include "cars/stock_car_catalog.h"
#include "cars/tire_sizes.h"
#include "cars/wheel_models.h"
#include "platform/core/log.h"

namespace cs {
namespace {

using Json = nlohmann::json;

const StockCarCatalog& shipped() {
  // Loaded on the first call and kept until the program ends, so references and pointers into the
  // catalog may be held by any test.
  static const StockCarCatalog catalog = StockCarCatalog::load(CS_ASSET_ROOT);
  return catalog;
}

TEST(CarModelDescTest, AStyleFieldChangedByACarIsCheckedAndNamed) {
  const BodyStyleLibrary& styles = shipped().styles();
  struct Case {
    Json change;
    const char* error;  ///< empty: accepted
  };
  const Case cases[] = {
      // a car may change any model field of its style
      {{{"length", 4.2}, {"spoiler", "wing"}}, ""},
      // an unknown field is a typo, not something to ignore silently
      {{{"lenght", 4.2}}, "x.json: field \"model.lenght\" is not a model field"},
      // mistyped
      {{{"exhausts", 2.5}},
       "x.json: field \"model.exhausts\" must be a whole number in the 32-bit range"},
      {{{"hoodScoop", 1}}, "x.json: field \"model.hoodScoop\" must be true or false"},
      // a value the generator cannot build
      {{{"spoiler", "sail"}},
       "x.json: field \"model.spoiler\" must be \"lip\", \"ducktail\", \"wing\", \"bigWing\" or "
       "\"roof\""},
      {{{"wheelbase", 3.5}},
       "x.json: field \"model.wheelbase\" leaves no rear overhang (front overhang + wheel base >= "
       "length)"},
      {{{"rearWindowTop", 1.0}},
       "x.json: field \"model.rearWindowTop\" must lie behind windshieldTop"},
      {{{"roofWidth", 1.3}}, "x.json: field \"model.roofWidth\" must lie in 0..1"},
      {{{"exhausts", 3}}, "x.json: field \"model.exhausts\" must be 1, 2 or 4"},
      // sizes no car has, which would fill the mesh with infinities
      {{{"width", 1e30}}, "x.json: field \"model.width\" must lie in 0..10 metres"},
      {{{"archGap", 50}}, "x.json: field \"model.archGap\" must lie in 0..10 metres"},
      {{{"skidAudioPitch", 9}}, "x.json: field \"model.skidAudioPitch\" must lie in 0..4"},
      // a pitch that follows the engine needs one value per engine level
      {{{"updateEnginePitch", true}, {"enginePitch", {1.5, 1.6}}},
       "x.json: field \"model.enginePitch\" must list 21 pitches (engine levels 0 to 20) when "
       "updateEnginePitch is set"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change.dump());
    Json model = c.change;
    // The style supplies the fields that a case leaves out, so each error comes from the change
    // alone.
    model["bodyStyle"] = "hatchback";
    const CarModelLoadResult result = parseCarModelDesc(model, styles, "x.json");
    EXPECT_EQ(result.error, c.error);
    // Success and an empty error text must go together, so a caller may test either one.
    EXPECT_EQ(bool(result), std::string(c.error).empty());
  }
}

/// Every shipped car's model, built once for the suite.
class ShippedModelsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const auto& car : shipped().cars())
      s_models[car.properties.carID] = buildCarModelMeshes(car.model, car.properties);
  }
  // The map is static and would otherwise hold every mesh until the program exits.
  static void TearDownTestSuite() { s_models.clear(); }
  static inline std::map<std::string, std::shared_ptr<CarModelMeshes>> s_models;
};

/// Signed volume of a closed triangle mesh: positive when its faces wind outwards.
float signedVolume(const Mesh& mesh) {
  // Many small terms of either sign are added, so the sum is kept in double and narrowed once at
  // the end.
  double v = 0.0;
  // Writing i + 2 < size keeps an empty mesh out of the loop; size - 2 would wrap round, as the
  // type is unsigned.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vec3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
               c = mesh.positions[mesh.indices[i + 2]];
    // Each triangle forms a tetrahedron with the origin, of volume a·(b×c) / 6. Corners (1,0,0),
    // (0,1,0), (0,0,1) give 1/6, and the reverse winding gives -1/6. For a closed mesh the parts
    // outside it cancel, so the origin may lie anywhere.
    v += double(glm::dot(a, glm::cross(b, c))) / 6.0;
  }
  return float(v);
}

TEST_F(ShippedModelsTest, EveryCarIsASoundModelOfItsDescribedSize) {
  for (const auto& car : shipped().cars()) {
    const std::string& id = car.properties.carID;
    SCOPED_TRACE(id);
    const CarModelMeshes& m = *s_models.at(id);
    for (const auto& part :
         {m.body, m.hood, m.roof, m.spoiler, m.windowFront, m.windowsSideBack, m.interior,
          m.headlights, m.taillights, m.reverseLights, m.indicators, m.caliper, m.disk}) {
      ASSERT_TRUE(part);
      EXPECT_TRUE(part->valid());
      EXPECT_GT(part->triangleCount(), 0u);
    }
    const Bounds body = m.body->bounds();
    EXPECT_NEAR(body.size().z, car.model.length, 0.12f);
    // The width is the body's, arches included, mirrors not.
    const CarBodyShape shape(car.model, car.properties.stockFrontPositionX,
                             car.properties.stockRearPositionX);
    float widest = 0.0f;
    for (const auto& station : shape.bodyStations())
      widest = std::max(widest, 2.0f * shape.halfWidth(station.z));
    EXPECT_NEAR(widest, car.model.width, 0.01f);
    // The body mesh may be up to 0.3 wider than the described width, which leaves room for the
    // mirrors.
    EXPECT_GE(body.size().x, car.model.width - 0.01f);
    EXPECT_LT(body.size().x, car.model.width + 0.3f);
    // The roof's top: the height plus the roof's dome (and rails).
    const Bounds roof = m.roof->bounds();
    // A car 1.8 wide has a dome of 0.012 * 1.8 = 0.022 above its described height, and roof rails
    // add another 0.05.
    EXPECT_NEAR(roof.max.y,
                car.model.height + 0.012f * car.model.width + (car.model.roofRails ? 0.05f : 0.0f),
                0.03f);
    // The tolerance grows with the ride height, so the lowest point may lie from 0.03 below the
    // ground to 0.03 above the ride height. With a ride height of 0.14 that is -0.03 to 0.17.
    EXPECT_NEAR(body.min.y, 0.5f * car.model.rideHeight, 0.5f * car.model.rideHeight + 0.03f)
        << "the body floats or sinks";
    // Every face of the body shell points outwards: the shell's volume comes out positive.
    EXPECT_GT(signedVolume(*m.body), 0.5f * car.model.length * car.model.width * 0.3f);
  }
}

TEST_F(ShippedModelsTest, TheFarLevelIsTheSameCarInAFractionOfTheTriangles) {
  for (const auto& car : shipped().cars()) {
    const std::string& id = car.properties.carID;
    SCOPED_TRACE(id);
    const CarModelMeshes& m = *s_models.at(id);
    struct Level {
      const char* name;
      std::shared_ptr<Mesh> nearMesh, farMesh;
    };
    // The triangles are added up over all five parts, so one part may save less than half if the
    // others make up for it.
    size_t nearTriangles = 0, farTriangles = 0;
    for (const Level& part :
         {Level{"body", m.body, m.far.body}, Level{"hood", m.hood, m.far.hood},
          Level{"roof", m.roof, m.far.roof}, Level{"windshield", m.windowFront, m.far.windowFront},
          Level{"windows", m.windowsSideBack, m.far.windowsSideBack}}) {
      SCOPED_TRACE(part.name);
      ASSERT_TRUE(part.farMesh);
      EXPECT_TRUE(part.farMesh->valid());
      // The same materials go on the same submeshes.
      EXPECT_EQ(part.farMesh->submeshCount(), part.nearMesh->submeshCount());
      const Bounds a = part.nearMesh->bounds(), b = part.farMesh->bounds();
      // The distances between the two minimum corners and the two maximum corners share one limit
      // of 0.08, so a shift at one end leaves less for the other.
      EXPECT_LT(glm::length(a.min - b.min) + glm::length(a.max - b.max), 0.08f)
          << "the stand-in keeps the outline, to a pixel or two at its distance";
      nearTriangles += part.nearMesh->triangleCount();
      farTriangles += part.farMesh->triangleCount();
    }
    EXPECT_LT(farTriangles, nearTriangles / 2);
    EXPECT_GT(signedVolume(*m.far.body), 0.5f * car.model.length * car.model.width * 0.3f);
    // Inside and behind the wheels nothing is drawn far away.
    for (const auto& hidden : {m.far.interior, m.far.disk, m.far.caliper}) {
      ASSERT_TRUE(hidden);
      // The far level has empty meshes here, not null ones, so a renderer can be given them like
      // any other part.
      EXPECT_EQ(hidden->triangleCount(), 0u);
    }
  }
}

TEST(WheelModels, FarStandInsKeepTheWheelsSizeInAFractionOfTheTriangles) {
  for (std::string_view size : kTireSizeIDs) {
    SCOPED_TRACE(size);
    const Mesh nearTire = tireMesh(size), farTire = tireMeshFar(size);
    // Multiplying the far count avoids the rounding that an integer division of the near count
    // would bring.
    EXPECT_LT(farTire.triangleCount() * 4, nearTire.triangleCount());
    const Bounds a = nearTire.bounds(), b = farTire.bounds();
    EXPECT_LT(glm::length(a.size() - b.size()), 0.03f);
    // The tyre stands on its tread: the same outer diameter however small the rim.
    EXPECT_NEAR(a.size().y, 2.0f * 0.33f, 0.01f);
  }
  const Mesh farRim = rimMeshFar();
  EXPECT_EQ(farRim.submeshCount(), 2) << "lip in the rim's metal, centre in its dark";
  EXPECT_NEAR(farRim.bounds().size().y, 2.0f * kRimRadius, 0.01f);
}

TEST_F(ShippedModelsTest, WheelsSitOnTheRecordsTrackInsideTheBody) {
  for (const auto& car : shipped().cars()) {
    const std::string& id = car.properties.carID;
    SCOPED_TRACE(id);
    const CarModelMeshes& m = *s_models.at(id);
    const CarBodyShape shape(car.model, car.properties.stockFrontPositionX,
                             car.properties.stockRearPositionX);
    const float tyreHalf = 0.5f * 0.225f * m.wheelScale;
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      const Vec3 w = m.wheelPositions[i];
      // Wheels 0 and 1 are the front axle, 2 and 3 the rear, and each axle has its own distance
      // from the centre line.
      const float track =
          i < 2 ? car.properties.stockFrontPositionX : car.properties.stockRearPositionX;
      EXPECT_FLOAT_EQ(w.x, i % 2 == 0 ? -track : track);  // left wheels on the left
      // The hub is one wheel radius up, so the tyre just touches the ground at y = 0.
      EXPECT_FLOAT_EQ(w.y, car.model.wheelRadius);
      // The tyre's outer edge is the hub's distance from the centre line plus half the tyre's
      // width. It may pass the body's side at that z by 0.02 at most.
      EXPECT_LE(std::abs(w.x) + tyreHalf, shape.halfWidth(w.z) + 0.02f) << "the tyre sticks out";
      // The arch clears the tyre's top.
      EXPECT_GE(shape.bottom(w.z), 2.0f * car.model.wheelRadius - 0.04f);
    }
    EXPECT_GT(m.wheelPositions[0].z, 0.0f);
    EXPECT_LT(m.wheelPositions[2].z, 0.0f);
    // The front axle lies ahead of the origin and the rear one behind it, so their difference in z
    // is the whole wheelbase.
    EXPECT_NEAR(m.wheelPositions[0].z - m.wheelPositions[2].z, car.model.wheelbase, 1e-4f);
  }
}

TEST_F(ShippedModelsTest, LampsAndAnchorsSitWhereTheyBelong) {
  for (const auto& car : shipped().cars()) {
    const std::string& id = car.properties.carID;
    SCOPED_TRACE(id);
    const CarModelMeshes& m = *s_models.at(id);
    // The ends are taken from the built body, not from the described length, so the lamps are held
    // to where the mesh really stops.
    const float front = m.body->bounds().max.z, rear = m.body->bounds().min.z;
    ASSERT_EQ(m.headlightFlares.size(), 2u);
    ASSERT_EQ(m.brakeFlares.size(), 2u);
    ASSERT_EQ(m.reverseFlares.size(), 2u);
    ASSERT_EQ(m.indicatorFlares.size(), 4u);
    EXPECT_EQ(m.backFlares, m.brakeFlares);
    for (const Vec3& p : m.headlightFlares) EXPECT_GT(p.z, front - 0.4f);
    for (const Vec3& p : m.brakeFlares) EXPECT_LT(p.z, rear + 0.4f);
    for (const Vec3& p : m.reverseFlares) EXPECT_LT(p.z, rear + 0.1f);
    // The left lamp comes first in the list.
    EXPECT_LT(m.headlightFlares[0].x, 0.0f);
    EXPECT_GT(m.headlightFlares[1].x, 0.0f);
    EXPECT_EQ(int(m.exhaustTips.size()), car.model.exhausts);
    // The driver sits on the left, under the roof, behind the windshield.
    EXPECT_LT(m.insideCamera.x, 0.0f);
    EXPECT_LT(m.insideCamera.y, car.model.height);
    // The eye point has to lie above the belt line and below the car's height, which puts it at
    // window level.
    EXPECT_GT(m.insideCamera.y, car.model.beltHeight);
    EXPECT_GT(m.hoodCamera.z, m.insideCamera.z);
    EXPECT_NEAR(m.roofScoop.y, m.roof->bounds().max.y, 0.05f);
  }
}

// Cars of different body styles must be told apart at a glance: their side views differ by
// more than a hand's width somewhere along the car.
TEST_F(ShippedModelsTest, BodyStylesHaveTheirOwnSilhouettes) {
  const BodyStyleLibrary& styles = shipped().styles();
  const auto names = styles.names();
  // The number is fixed, so adding or removing a body style means changing it here.
  ASSERT_EQ(names.size(), 8u);
  const auto profile = [&](const CarModelDesc& d) {
    // A style alone has no stock record to give the wheel positions, so they are derived from its
    // width: 1.8 gives 0.9 - 0.15 = 0.75 on both axles.
    const CarBodyShape shape(d, 0.5f * d.width - 0.15f, 0.5f * d.width - 0.15f);
    std::vector<float> heights;
    for (int i = 0; i <= 20; ++i) {
      // The 21 samples are taken at equal fractions of each style's own length, rear to front.
      // Cars of different length are thus compared at matching places, and the length itself is
      // added as a value of its own.
      const float z = shape.zRear() + d.length * float(i) / 20.0f;
      const bool cabin = z > shape.zRearWindowBase() && z < shape.zWindshieldBase();
      heights.push_back(cabin ? shape.cabinTop(z) : shape.top(z));
    }
    heights.push_back(d.length);
    heights.push_back(d.width);
    return heights;
  };
  for (size_t a = 0; a < names.size(); ++a)
    for (size_t b = a + 1; b < names.size(); ++b) {
      SCOPED_TRACE(names[a] + " vs " + names[b]);
      const auto pa = profile(*styles.find(names[a])), pb = profile(*styles.find(names[b]));
      float most = 0.0f;
      for (size_t i = 0; i < pa.size(); ++i) most = std::max(most, std::abs(pa[i] - pb[i]));
      // One value that differs by more than 0.1 is enough, be it a height, the length or the
      // width. Eight styles make 28 pairs.
      EXPECT_GT(most, 0.1f);
    }
}

TEST_F(ShippedModelsTest, TheSameRecordBuildsTheSameModel) {
  const CarCatalogEntry& car = *shipped().find("160");
  // The first model was built among all the other cars and this one alone. The exact comparison,
  // without a tolerance, would show any random number or leftover state in the generator.
  const auto again = buildCarModelMeshes(car.model, car.properties);
  const CarModelMeshes& first = *s_models.at("160");
  EXPECT_EQ(again->body->positions, first.body->positions);
  EXPECT_EQ(again->body->indices, first.body->indices);
  EXPECT_EQ(again->roof->positions, first.roof->positions);
}

}  // namespace
}  // namespace cs
