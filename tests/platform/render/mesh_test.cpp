/*
 * Builds meshes from primitives, merges, deforms and terrain, and checks that their geometry stays
 * consistent. One table of primitives runs through a shared set of checks for validity, size, unit
 * normals and winding; the tests after it cover the operations that edit a mesh. Most lean on
 * trianglesFacingAgainstNormals, which compares the order of a triangle's corners with its stored
 * normals, so a flipped face or a normal left behind by an edit is counted. Code that writes
 * positions directly has to call touch() before it reads the bounds again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/image.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/terrain_mesh.h"

namespace cs {
namespace {

constexpr float kTol = 1e-4f;

// Compares each component by itself, so a failure tells which axis is off.
void expectNear(const Vec3& a, const Vec3& b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

/// Every triangle with an area winds counter-clockwise around its vertices' normals.
int trianglesFacingAgainstNormals(const Mesh& m) {
  int wrong = 0;
  // Adding 2 to i instead of subtracting from the size keeps an empty index list from wrapping
  // round to a huge unsigned number.
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    // The cross product points to the side from which the corners run counter-clockwise. Corners
    // (0,0,0), (0,0,1), (1,0,0) give (0,1,0), a triangle facing up.
    const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    // A triangle squeezed to a line or a point has no direction to compare.
    if (glm::length(face) < 1e-9f) continue;
    // Only the sign matters, so the sum of the three normals serves as their average. A face at
    // right angles to it counts as wrong too.
    if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c]) <= 0.0f) ++wrong;
  }
  return wrong;
}

// One row of the primitive table. The mesh is made by a function, so it is built inside the test
// that uses it. The name becomes part of the test's name and so must be unique and hold only
// letters, digits and underscores.
struct PrimitiveCase {
  std::string name;
  std::function<Mesh()> make;
  Vec3 size;    ///< expected bounding box
  bool convex;  ///< normals must point away from the centre
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, AreWellFormedOutwardFacingAndTheRightSize) {
  const PrimitiveCase& c = GetParam();
  const Mesh m = c.make();
  // The loops below index positions and normals through the mesh's own indices, so an invalid mesh
  // has to stop the test here.
  ASSERT_TRUE(m.valid());
  // Without triangles the winding check would pass with nothing to look at.
  ASSERT_GT(m.triangleCount(), 0u);
  EXPECT_EQ(m.uvs.size(), m.positions.size());
  for (const Vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
  EXPECT_EQ(trianglesFacingAgainstNormals(m), 0);
  expectNear(m.bounds().size(), c.size, 1e-3f);
  if (c.convex) {
    // On a convex shape around its centre, a normal and the line from the centre to its vertex
    // never point opposite ways. This catches a mesh turned inside out as a whole, where normals
    // and winding still agree.
    const Vec3 centre = m.bounds().center();
    for (std::size_t i = 0; i < m.positions.size(); ++i)
      EXPECT_GE(glm::dot(m.normals[i], m.positions[i] - centre), -1e-4f) << "vertex " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mesh, Primitives,
    ::testing::Values(
        // A flat-shaded box: four corners per face.
        PrimitiveCase{"box",
                      [] {
                        return primitives::box({2, 1, 4});
                      },
                      {2, 1, 4},
                      true},
        // A car body: the rounding keeps the outer size exactly.
        PrimitiveCase{"roundedBox",
                      [] {
                        return primitives::roundedBox({1.8f, 0.6f, 4.2f}, 0.2f, 3);
                      },
                      {1.8f, 0.6f, 4.2f},
                      true},
        // A radius larger than the box is clamped to half the smallest side.
        PrimitiveCase{"roundedBoxHugeRadius",
                      [] {
                        return primitives::roundedBox({1, 1, 1}, 5.0f, 2);
                      },
                      {1, 1, 1},
                      true},
        PrimitiveCase{
            "cylinder", [] { return primitives::cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}, true},
        PrimitiveCase{"sphere", [] { return primitives::sphere(1.0f, 24, 12); }, {2, 2, 2}, true},
        PrimitiveCase{"plane",
                      [] {
                        return primitives::plane({10, 6}, 4);
                      },
                      {10, 0, 6},
                      false},
        // A lathe turns its profile about X: length across X, diameter across Y and Z.
        PrimitiveCase{"lathe",
                      [] {
                        // The first two numbers of a profile point are its place along X and its
                        // radius: X from -0.1 to 0.1 gives the length 0.2 and radius 0.3 the
                        // diameter 0.6. Sixteen steps put vertices on both the Y and the Z axis,
                        // so the full diameter is reached on each.
                        return primitives::lathe({{-0.1f, 0.2f, {-1, 0}, 0.0f},
                                                  {-0.1f, 0.3f, {0, 1}, 0.5f},
                                                  {0.1f, 0.3f, {0, 1}, 1.0f}},
                                                 16);
                      },
                      {0.2f, 0.6f, 0.6f},
                      false}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& row) { return row.param.name; });

TEST(Mesh, PlaneFacesUpWithTiledUvs) {
  // Two cells a side make 3 × 3 = 9 vertices, and the last argument repeats the texture three
  // times across the plane.
  const Mesh plane = primitives::plane({4, 4}, 2, 3.0f);
  for (const Vec3& n : plane.normals) expectNear(n, {0, 1, 0});
  float maxU = 0.0f;
  for (const Vec2& uv : plane.uvs) maxU = std::max(maxU, uv.x);
  EXPECT_FLOAT_EQ(maxU, 3.0f);
  EXPECT_EQ(plane.vertexCount(), 9u);
}

TEST(Mesh, AppendMovesVerticesTurnsNormalsAndKeepsSubmeshes) {
  Mesh merged;
  const Mesh cube = primitives::box({1, 1, 1});
  // Without a third argument each append opens a submesh of its own, hence two after both calls.
  merged.append(cube, glm::translate(Mat4(1.0f), Vec3(10, 0, 0)));
  // Stretched three times along X: the +X face's normal still points along X.
  merged.append(cube, glm::scale(Mat4(1.0f), Vec3(3, 1, 1)));
  ASSERT_TRUE(merged.valid());
  EXPECT_EQ(merged.submeshCount(), 2);
  EXPECT_EQ(merged.vertexCount(), 2 * cube.vertexCount());
  expectNear(merged.positions[0], cube.positions[0] + Vec3(10, 0, 0));
  // The second cube's vertices follow the first's, so its normals start at cube.vertexCount().
  for (std::size_t i = 0; i < cube.vertexCount(); ++i)
    expectNear(merged.normals[cube.vertexCount() + i], cube.normals[i]);
  // The moved cube ends at 10 + 0.5 = 10.5 and the stretched one starts at -3 / 2 = -1.5, so the
  // merged box has to span both.
  EXPECT_FLOAT_EQ(merged.bounds().max.x, 10.5f);
  EXPECT_FLOAT_EQ(merged.bounds().min.x, -1.5f);
  EXPECT_EQ(trianglesFacingAgainstNormals(merged), 0);
}

TEST(Mesh, AppendIntoTheLastSubmeshBatchesOneMaterial) {
  Mesh batch;
  const Mesh cube = primitives::box({1, 1, 1});
  // The flag adds to the last submesh instead of opening one. On the first pass there is none yet,
  // and the append must still make it.
  for (int i = 0; i < 5; ++i)
    batch.append(cube, glm::translate(Mat4(1.0f), Vec3(float(i) * 2, 0, 0)), true);
  EXPECT_EQ(batch.submeshCount(), 1);
  EXPECT_EQ(batch.submesh(0).indexCount, 5 * cube.indices.size());
}

TEST(Mesh, AppendWithAMirrorKeepsFrontsOutside) {
  Mesh mirrored;
  // A mirror reverses the order in which corners run when seen from outside, so append has to swap
  // it back or each face would point inwards.
  mirrored.append(primitives::roundedBox({1, 1, 2}, 0.2f, 2),
                  glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)));
  EXPECT_EQ(trianglesFacingAgainstNormals(mirrored), 0);
}

TEST(Mesh, DeformTurnsNormalsWithTheStretch) {
  Mesh ball = primitives::sphere(1.0f, 16, 8);
  const std::size_t probe = ball.vertexCount() / 2 + 2;  // somewhere on the equator band
  const Vec3 before = ball.normals[probe];
  // A normal of (0.6, 0.8, 0) becomes (0.3, 0.8, 0), about (0.35, 0.94, 0) at unit length: it
  // leans away from the stretched axis, whereas scaling it like a position would lean it towards
  // X.
  ball.deform([](const Vec3& p) { return Vec3(p.x * 2.0f, p.y, p.z); });
  // An ellipsoid's normal is the sphere's normal through the inverse stretch.
  expectNear(ball.normals[probe], glm::normalize(Vec3(before.x / 2.0f, before.y, before.z)), 1e-3f);
  // No touch() is called here: deform must bring the bounds up to date itself.
  EXPECT_NEAR(ball.bounds().size().x, 4.0f, 1e-3f);
  EXPECT_EQ(trianglesFacingAgainstNormals(ball), 0);
}

TEST(Mesh, BoundsFollowAnEditAfterTouch) {
  Mesh m = primitives::box({1, 1, 1});
  // This first read matters: it has the box worked out before the edit, so a stale one would still
  // say 0.5 where 0.5 + 2 = 2.5 is due.
  EXPECT_FLOAT_EQ(m.bounds().max.y, 0.5f);
  for (Vec3& p : m.positions) p.y += 2.0f;
  m.touch();
  EXPECT_FLOAT_EQ(m.bounds().max.y, 2.5f);
}

TEST(Mesh, InvalidIndicesAreDetected) {
  Mesh m = primitives::box({1, 1, 1});
  // A box has 24 vertices, so index 999 points past them. The second mesh fails for another
  // reason: one normal fewer than positions.
  m.indices.back() = 999;
  EXPECT_FALSE(m.valid());
  Mesh n = primitives::box({1, 1, 1});
  n.normals.pop_back();
  EXPECT_FALSE(n.valid());
}

TEST(Mesh, RecalculatedNormalsOfAFlatGridPointUp) {
  Mesh m = primitives::plane({2, 2}, 3);
  // The normals are spoiled first, so the upward ones can only come from the recalculation.
  for (Vec3& n : m.normals) n = Vec3(1, 0, 0);
  m.recalculateNormals();
  for (const Vec3& n : m.normals) expectNear(n, {0, 1, 0});
}

TEST(Terrain, HeightsAndNormalsFollowTheHeightFunction) {
  primitives::TerrainDesc desc;
  desc.size = {10, 10};
  desc.resolution = 10;
  // A ramp rising one metre per metre along X.
  const Mesh ramp = primitives::terrain(desc, [](float x, float) { return x; });
  ASSERT_TRUE(ramp.valid());
  EXPECT_EQ(ramp.vertexCount(), 121u);
  for (std::size_t i = 0; i < ramp.vertexCount(); ++i) {
    EXPECT_NEAR(ramp.positions[i].y, ramp.positions[i].x, 1e-5f);
    expectNear(ramp.normals[i], glm::normalize(Vec3(-1, 1, 0)), 1e-4f);
  }
  EXPECT_EQ(trianglesFacingAgainstNormals(ramp), 0);
}

TEST(Terrain, HeightmapImageSetsHeightsAndTopRowIsTheFarEdge) {
  Image map(2, 2, 0x000000ffu);
  // Full red, 255, stands for the whole height of 3 and red 0 for none. Image row 0 must land on
  // the +Z edge.
  map.set(0, 0, 255, 0, 0);  // top left: high
  map.set(1, 0, 255, 0, 0);  // top right: high
  primitives::TerrainDesc desc;
  desc.size = {4, 4};
  desc.resolution = 4;
  const Mesh m = primitives::terrain(desc, map, 3.0f);
  EXPECT_NEAR(m.bounds().max.y, 3.0f, 1e-4f);
  for (std::size_t i = 0; i < m.vertexCount(); ++i) {
    // The terrain runs from z = -2 to 2, so these limits pick just the two edge rows. The heights
    // between them are left unchecked.
    if (m.positions[i].z > 1.99f) {
      EXPECT_NEAR(m.positions[i].y, 3.0f, 1e-4f);
    }
    if (m.positions[i].z < -1.99f) {
      EXPECT_NEAR(m.positions[i].y, 0.0f, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace cs
