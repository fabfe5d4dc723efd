#include <algorithm>
#include <cmath>
#include <vector>

#include "cars/car_mesh_parts.h"
#include "platform/render/mesh_primitives.h"

namespace cs::car_mesh {

void addBox(AutoSmoothMesh& mesh, const Mat4& transform, const Vec3& size, float radius,
            int segments) {
  const Mesh box =
      radius > 0.0f ? primitives::roundedBox(size, radius, segments) : primitives::box(size);
  mesh.append(box, transform);
}

void quadFacing(AutoSmoothMesh& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                const Vec3& facing) {
  const Vec3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
  if (glm::dot(n, facing) >= 0.0f)
    mesh.quad(a, b, c, d);
  else
    mesh.quad(a, d, c, b);
}

void addDisc(AutoSmoothMesh& mesh, const Vec3& centre, const Vec3& normal, float radius,
             float thickness, int segments) {
  const Vec3 n = glm::normalize(normal);
  const Vec3 helper = std::abs(n.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  const Vec3 u = glm::normalize(glm::cross(helper, n));
  const Vec3 v = glm::cross(n, u);
  const Vec3 back = centre - n * thickness;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2.0f * kPi * float(i) / float(segments);
    const float a1 = 2.0f * kPi * float(i + 1) / float(segments);
    const Vec3 e0 = (u * std::cos(a0) + v * std::sin(a0)) * radius;
    const Vec3 e1 = (u * std::cos(a1) + v * std::sin(a1)) * radius;
    // u × v = n, so increasing angles turn counter-clockwise seen from the front.
    mesh.triangle(centre, centre + e0, centre + e1);
    if (thickness > 0.0f) quadFacing(mesh, back + e0, back + e1, centre + e1, centre + e0, e0 + e1);
  }
}

namespace {

// Patches at most this many ring steps across are strips running along the car.
constexpr float kStripRings = 0.5f;

/// From a to b in steps no longer than 1/`count` of the way, bending at every one of `breaks`
/// strictly between them: the body's shell is flat between its stations and ring points, so a
/// patch that bends where the shell does lies the same height over it everywhere and never
/// sinks into it.
std::vector<float> samplesWithBreaks(float a, float b, int count,
                                     const std::vector<float>& breaks) {
  const float lo = std::min(a, b), hi = std::max(a, b);
  std::vector<float> knots = {lo};
  for (float x : breaks)
    if (x > lo + 1e-3f && x < hi - 1e-3f) knots.push_back(x);
  knots.push_back(hi);
  std::sort(knots.begin(), knots.end());
  const float step = (hi - lo) / float(std::max(count, 1));
  std::vector<float> out = {lo};
  for (size_t i = 1; i < knots.size(); ++i) {
    const float from = knots[i - 1], span = knots[i] - from;
    if (span <= 1e-3f && i + 1 < knots.size()) continue;  // no slivers
    const int pieces = std::max(1, int(std::ceil(span / std::max(step, 1e-6f) - 1e-3f)));
    for (int k = 1; k <= pieces; ++k) out.push_back(from + span * float(k) / float(pieces));
  }
  out.back() = hi;
  if (a > b) std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace

void addSurfacePatch(AutoSmoothMesh& mesh, const CarBodyShape& shape, float z0, float z1, float r0,
                     float r1, float lift, int columns, int rows, bool feathered) {
  // A narrow strip along the car (a shut line, the shoulder crease) is where a dip shows: it
  // bends at the shell's stations too. Wider patches (lamp surrounds) keep their own steps
  // along z, where the nose and tail's close stations would multiply their triangles.
  std::vector<float> stationZs, ringPoints;
  if (std::abs(r1 - r0) <= kStripRings)
    for (const auto& station : shape.bodyStations()) stationZs.push_back(station.z);
  for (int k = 0; k < CarBodyShape::kRingPoints; ++k) ringPoints.push_back(float(k));
  const std::vector<float> zs = samplesWithBreaks(z0, z1, columns, stationZs);
  const std::vector<float> rings = samplesWithBreaks(r0, r1, rows, ringPoints);
  columns = int(zs.size()) - 1;
  rows = int(rings.size()) - 1;
  // The surface is sampled once per grid point; the quads, the rim and its facing reuse it.
  const int stride = rows + 1;
  std::vector<Vec3> points, normals;
  points.reserve(size_t((columns + 1) * stride));
  normals.reserve(points.capacity());
  for (float z : zs) shape.bodySurfaceColumn(z, rings, points, normals);
  const auto at = [&](int c, int r, float raise) {
    const size_t i = size_t(c * stride + r);
    return points[i] + normals[i] * raise;
  };
  // A feathered patch swells from almost nothing at its long edges: a crease in the panel
  // rather than a strip on it, with no lit sliver of a wall along either side.
  std::vector<float> lifts;
  for (float ring : rings) {
    const float t = std::abs(r1 - r0) > 1e-6f ? (ring - r0) / (r1 - r0) : 0.5f;
    lifts.push_back(feathered ? lift * std::max(0.06f, std::sin(kPi * t)) : lift);
  }
  const auto raised = [&](int c, int r) { return at(c, r, lifts[size_t(r)]); };
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) {
      const Vec3 facing =
          normals[size_t(c * stride + r)] + normals[size_t((c + 1) * stride + r + 1)];
      quadFacing(mesh, raised(c, r), raised(c + 1, r), raised(c + 1, r + 1), raised(c, r + 1),
                 facing);
    }
  // The rim of the patch, from its raised edge down into the body, so it never shows a gap.
  const auto edge = [&](int c0, int r0i, int c1, int r1i, const Vec3& outward) {
    quadFacing(mesh, raised(c0, r0i), raised(c1, r1i), at(c1, r1i, -0.004f), at(c0, r0i, -0.004f),
               outward);
  };
  const Vec3 centre = at(columns / 2, rows / 2, 0.0f);
  for (int c = 0; c < columns; ++c) {
    edge(c, 0, c + 1, 0, at(c, 0, 0.0f) - centre);
    edge(c, rows, c + 1, rows, at(c, rows, 0.0f) - centre);
  }
  for (int r = 0; r < rows; ++r) {
    edge(0, r, 0, r + 1, at(0, r, 0.0f) - centre);
    edge(columns, r, columns, r + 1, at(columns, r, 0.0f) - centre);
  }
}

float addEndBox(AutoSmoothMesh& mesh, const CarBodyShape& shape, bool front, const Vec2& at,
                const Vec2& size, float proud, float radius, int pieces) {
  const float outward = front ? 1.0f : -1.0f;
  const float pieceWidth = size.x / float(pieces);
  float middleFace = shape.zEnd(front);
  for (int i = 0; i < pieces; ++i) {
    const float x = at.x - 0.5f * size.x + pieceWidth * (float(i) + 0.5f);
    // The dome under the piece: its corners, edges and middle.
    float lowest = 1e9f, highest = -1e9f;
    for (int gx = -1; gx <= 1; ++gx)
      for (int gy = -1; gy <= 1; ++gy) {
        const float dome = shape.endDome(x + 0.5f * pieceWidth * float(gx),
                                         at.y + 0.5f * size.y * float(gy), front);
        lowest = std::min(lowest, dome);
        highest = std::max(highest, dome);
      }
    const float back = lowest - 0.005f, face = highest + proud;
    const float z = shape.zEnd(front) + outward * 0.5f * (back + face);
    addBox(mesh, placed({x, at.y, z}), {pieceWidth, size.y, face - back}, radius);
    if (2 * i + 1 == pieces || (pieces % 2 == 0 && 2 * i == pieces))
      middleFace = shape.zEnd(front) + outward * face;
  }
  return middleFace;
}

Vec3 addEndDisc(AutoSmoothMesh& mesh, const CarBodyShape& shape, bool front, const Vec2& at,
                float radius, float proud, int segments) {
  const float outward = front ? 1.0f : -1.0f;
  float lowest = shape.endDome(at.x, at.y, front), highest = lowest;
  for (int i = 0; i < 8; ++i) {
    const float a = 2.0f * kPi * float(i) / 8.0f;
    const float dome =
        shape.endDome(at.x + radius * std::cos(a), at.y + radius * std::sin(a), front);
    lowest = std::min(lowest, dome);
    highest = std::max(highest, dome);
  }
  const Vec3 face(at, shape.zEnd(front) + outward * (highest + proud));
  addDisc(mesh, face, {0.0f, 0.0f, outward}, radius, highest + proud - lowest + 0.005f, segments);
  return face;
}

Mat4 placed(const Vec3& position, const Vec3& eulerDegrees) {
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(quatFromEulerDegrees(eulerDegrees));
}

}  // namespace cs::car_mesh
