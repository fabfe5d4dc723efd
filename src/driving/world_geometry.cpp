/*
 * Appends simple shapes to meshes the caller owns, so that many pieces can share one mesh. Ground
 * sheets and strips are cut into cells, walls are built from single quads, and boxes, cylinders
 * and balls are transformed copies of engine primitives. The helpers add to what a mesh already
 * holds, so new indices are offset by the vertex count found on entry.
 */
#include "driving/world_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/mesh.h"
#include "platform/render/mesh_primitives.h"

namespace cs::world {

namespace {

// Appends four corners given in order around the face, with `uvA` at `a` and `uvC` at `c`; `b` and
// `d` mix the two. Vertices are not shared between quads, which keeps edges hard. `addGroundStrip`
// relies on exactly four vertices and six indices being added last.
void quad(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec3& n,
          const Vec2& uvA, const Vec2& uvC) {
  const auto base = static_cast<uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c, d});
  m.normals.insert(m.normals.end(), {n, n, n, n});
  m.uvs.insert(m.uvs.end(), {uvA, {uvC.x, uvA.y}, uvC, {uvA.x, uvC.y}});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

// The turn is applied before the move, so the box rotates about its own centre.
void addBox(Mesh& mesh, const Vec3& center, const Vec3& size, float yawDegrees) {
  const Mat4 m = glm::rotate(glm::translate(Mat4(1.0f), center), yawDegrees * kDegToRad,
                             Vec3(0.0f, 1.0f, 0.0f));
  mesh.append(primitives::box(size), m, true);
}

void addGroundQuad(Mesh& mesh, const Vec2& min, const Vec2& max, float y, float tile) {
  // Fog and light are worked out per vertex, so big sheets are cut into cells of at most
  // kMaxCell metres; uvs are in world metres, so neighbouring pieces meet without a seam.
  constexpr float kMaxCell = 16.0f;
  const Vec2 size = max - min;
  // A 40 m side gives ceil(2.5) = 3 cells of 13.3 m; an empty side still counts as one cell.
  const int nx = std::max(1, static_cast<int>(std::ceil(size.x / kMaxCell)));
  const int nz = std::max(1, static_cast<int>(std::ceil(size.y / kMaxCell)));
  const auto base = static_cast<uint32_t>(mesh.positions.size());
  for (int z = 0; z <= nz; ++z)
    for (int x = 0; x <= nx; ++x) {
      const Vec2 p = min + size * Vec2(static_cast<float>(x) / static_cast<float>(nx),
                                       static_cast<float>(z) / static_cast<float>(nz));
      mesh.positions.push_back({p.x, y, p.y});
      mesh.normals.push_back({0.0f, 1.0f, 0.0f});
      mesh.uvs.push_back(p / tile);
    }
  // A row holds one more vertex than it has cells.
  const auto row = static_cast<uint32_t>(nx + 1);
  for (uint32_t z = 0; z < static_cast<uint32_t>(nz); ++z)
    for (uint32_t x = 0; x < static_cast<uint32_t>(nx); ++x) {
      const uint32_t a = base + z * row + x;
      // Counter-clockwise seen from above: (x, z) → (x, z + 1) → (x + 1, z + 1).
      mesh.indices.insert(mesh.indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
    }
}

void addGroundStrip(Mesh& mesh, const Vec2& from, const Vec2& to, float width, float y,
                    float tile) {
  const Vec2 along = to - from;
  const float length = glm::length(along);
  // Equal end points have no direction, and dividing by the length below would fail.
  if (length <= 0.0f) return;
  // Long strips in pieces, for the per-vertex fog (see addGroundQuad).
  if (length > 16.0f) {
    // A 40 m strip becomes three calls of 13.3 m, each short enough to go straight to the quad.
    // The uvs start at zero in each piece.
    const int pieces = static_cast<int>(std::ceil(length / 16.0f));
    for (int i = 0; i < pieces; ++i)
      addGroundStrip(mesh, from + along * (static_cast<float>(i) / static_cast<float>(pieces)),
                     from + along * (static_cast<float>(i + 1) / static_cast<float>(pieces)), width,
                     y, tile);
    return;
  }
  const Vec2 dir = along / length;
  const Vec2 side = Vec2(dir.y, -dir.x) * (width * 0.5f);
  const Vec2 a = from - side, b = from + side, c = to + side, d = to - side;
  quad(mesh, {a.x, y, a.y}, {b.x, y, b.y}, {c.x, y, c.y}, {d.x, y, d.y}, {0.0f, 1.0f, 0.0f},
       {0.0f, 0.0f}, {width / tile, length / tile});
  // Keep the winding counter-clockwise from above whichever way the strip runs.
  const std::size_t n = mesh.positions.size();
  // The last four positions are the quad's corners. For a strip 4 m wide and 10 m long towards +z
  // the cross product's y is 0 * 4 - 4 * 10 = -40, so the triangles are turned over.
  const Vec3 up = glm::cross(mesh.positions[n - 3] - mesh.positions[n - 4],
                             mesh.positions[n - 2] - mesh.positions[n - 4]);
  if (up.y < 0.0f) {
    uint32_t* idx = &mesh.indices[mesh.indices.size() - 6];
    std::swap(idx[1], idx[2]);
    std::swap(idx[4], idx[5]);
  }
}

void addFacade(Mesh& walls, const Vec3& min, const Vec3& max, float bay, float floor) {
  // Divided by four because one texture repeat covers four floors or bays: 13.2 m of 3.3 m floors
  // is one repeat.
  const float h = (max.y - min.y) / floor / 4.0f;
  const float wx = (max.x - min.x) / bay / 4.0f, wz = (max.z - min.z) / bay / 4.0f;
  // Front (+z), back (-z), right (+x), left (-x); each counter-clockwise seen from outside.
  quad(walls, {min.x, min.y, max.z}, {max.x, min.y, max.z}, {max.x, max.y, max.z},
       {min.x, max.y, max.z}, {0, 0, 1}, {0.0f, 0.0f}, {wx, h});
  quad(walls, {max.x, min.y, min.z}, {min.x, min.y, min.z}, {min.x, max.y, min.z},
       {max.x, max.y, min.z}, {0, 0, -1}, {0.0f, 0.0f}, {wx, h});
  quad(walls, {max.x, min.y, max.z}, {max.x, min.y, min.z}, {max.x, max.y, min.z},
       {max.x, max.y, max.z}, {1, 0, 0}, {0.0f, 0.0f}, {wz, h});
  quad(walls, {min.x, min.y, min.z}, {min.x, min.y, max.z}, {min.x, max.y, max.z},
       {min.x, max.y, min.z}, {-1, 0, 0}, {0.0f, 0.0f}, {wz, h});
}

// The primitive is centred on its origin, so it is raised by half its height to stand on `base`.
void addCylinder(Mesh& mesh, const Vec3& base, float radius, float height, int segments) {
  mesh.append(primitives::cylinder(radius, height, segments, false),
              glm::translate(Mat4(1.0f), base + Vec3(0.0f, height * 0.5f, 0.0f)), true);
}

void addBall(Mesh& mesh, const Vec3& center, float radius, const Vec3& squash) {
  // Built on first use and then copied for each ball, so the sphere is not generated again per
  // tree.
  static const Mesh ball = primitives::sphere(1.0f, 8, 6);
  mesh.append(ball, glm::scale(glm::translate(Mat4(1.0f), center), squash * radius), true);
}

}  // namespace cs::world
