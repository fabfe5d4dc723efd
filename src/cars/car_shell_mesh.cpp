#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>

#include "cars/car_mesh_parts.h"

namespace cs::car_mesh {
namespace {

// The bonnet's front edge stops this far behind the nose, metres at most, leaving the bumper
// to the body.
constexpr float kHoodFrontGap = 0.15f;
constexpr float kUnitTyreWidth = CarBodyShape::kUnitTyreWidth;
// Steps of a wheel-well half circle.
constexpr int kWellSteps = 12;
constexpr int kFarWellSteps = 5;
// The shoulder line's ridge: ring position of its top edge, width in ring steps, how far it
// stands out of the flank and how far it stays from the wheel openings, metres.
constexpr float kShoulderLineRing = 2.25f;
constexpr float kShoulderLineWidth = 0.2f;
constexpr float kShoulderLineLift = 0.008f;
constexpr float kShoulderLineGap = 0.06f;
// Half the break a door's shut line makes in the shoulder crease, metres.
constexpr float kShoulderLineCut = 0.009f;

/// Signed arc length of every ring point from the ring's top centre.
std::vector<float> arcFromCentre(const std::vector<Vec2>& ring, int centre) {
  std::vector<float> s(ring.size(), 0.0f);
  for (int i = centre + 1; i < int(ring.size()); ++i)
    s[i] = s[i - 1] + glm::length(ring[i] - ring[i - 1]);
  for (int i = centre - 1; i >= 0; --i) s[i] = s[i + 1] - glm::length(ring[i + 1] - ring[i]);
  return s;
}

void buildLoft(const CarBodyShape& shape, Builders& out) {
  const CarModelDesc& d = shape.desc();
  const auto stations = shape.bodyStations();
  std::vector<std::vector<Vec2>> rings;
  rings.reserve(stations.size());
  for (const auto& st : stations) rings.push_back(shape.bodyRing(st.z, st.bottom));
  int n = CarBodyShape::kRingPoints;
  int ringCentre = CarBodyShape::kRingCentre;
  int hoodFrom = CarBodyShape::kRingTopEdge, hoodTo = n - 1 - CarBodyShape::kRingTopEdge;
  if (shape.far()) {
    // Far away every other point of the side and the top is enough; the shoulder keeps its
    // corner and the top edge its place, so the bonnet still starts there.
    static constexpr int kFarRing[] = {0, 2, 3, 5, 6, 8, 10, 11, 13, 14, 16};
    for (auto& ring : rings) {
      std::vector<Vec2> thin;
      for (int k : kFarRing) thin.push_back(ring[size_t(k)]);
      ring = std::move(thin);
    }
    n = int(std::size(kFarRing));
    ringCentre = 5;
    hoodFrom = 4;
    hoodTo = 6;
  }

  const float hoodFront = shape.zFront() - std::min(kHoodFrontGap, 0.6f * d.noseDrop);
  const float hoodBack = shape.zWindshieldBase();
  const float span = shape.vinylSpan();

  float hoodRear = hoodFront, hoodNose = hoodBack;  // where the bonnet panel really ends
  for (size_t i = 0; i + 1 < stations.size(); ++i) {
    const float za = stations[i].z, zb = stations[i + 1].z;
    const float zm = 0.5f * (za + zb);
    const std::vector<float> sa = arcFromCentre(rings[i], ringCentre);
    const std::vector<float> sb = arcFromCentre(rings[i + 1], ringCentre);
    const float ua = shape.vinylU(za), ub = shape.vinylU(zb);
    for (int k = 0; k + 1 < n; ++k) {
      const bool hood = zm > hoodBack && zm < hoodFront && k >= hoodFrom && k < hoodTo;
      if (hood) {
        hoodRear = std::min(hoodRear, za);
        hoodNose = std::max(hoodNose, zb);
      }
      AutoSmoothMesh& target = hood ? out.hood : out.body;
      target.setSubmesh(CarModelMeshes::kPaint);
      const Vec3 a(rings[i][k], za), b(rings[i][k + 1], za);
      const Vec3 c(rings[i + 1][k + 1], zb), e(rings[i + 1][k], zb);
      // Station i to i + 1 runs forward and the ring runs left to right over the top, so the
      // order a, e, c, b turns counter-clockwise seen from outside.
      target.quad(a, e, c, b, {ua, 0.5f + sa[k] / span}, {ub, 0.5f + sb[k] / span},
                  {ub, 0.5f + sb[k + 1] / span}, {ua, 0.5f + sa[k + 1] / span});
    }
    // The underside, from the right sill back to the left one.
    out.body.setSubmesh(CarModelMeshes::kTrim);
    out.body.quad(Vec3(rings[i][n - 1], za), Vec3(rings[i + 1][n - 1], zb),
                  Vec3(rings[i + 1][0], zb), Vec3(rings[i][0], za));
  }

  // The bonnet's shut lines: down each side where the panel meets the wings, and across its
  // front edge.
  if (!shape.far() && hoodNose > hoodRear + 0.2f) {
    const float edge = float(CarBodyShape::kRingTopEdge);
    const float other = float(CarBodyShape::kRingPoints - 1) - edge;
    out.body.setSubmesh(CarModelMeshes::kTrim);
    for (float ring : {edge, other})
      addSurfacePatch(out.body, shape, hoodRear + 0.02f, hoodNose, ring - 0.09f, ring + 0.09f,
                      0.003f, 8, 1);
    addSurfacePatch(out.body, shape, hoodNose - 0.007f, hoodNose + 0.007f, edge, other, 0.003f, 1,
                    8);
  }

  // Domed end faces: rings drawn in towards the middle and standing further out, then a fan.
  out.body.setSubmesh(CarModelMeshes::kPaint);
  const auto cap = [&](const std::vector<Vec2>& ring, bool front) {
    const float z = shape.zEnd(front), outward = front ? 1.0f : -1.0f;
    const Vec2 centre = shape.endCentre(front);
    const float depth = shape.endDomeDepth(front);
    const float u = front ? 1.0f : 0.0f;
    static constexpr float kNearShares[] = {1.0f, 0.8f, 0.55f, 0.3f};
    static constexpr float kFarShares[] = {1.0f, 0.5f};
    const float* shares = shape.far() ? kFarShares : kNearShares;
    // A flat face needs no rings: a fan from the middle is enough.
    const int count = depth <= 0.0f ? 1 : shape.far() ? 2 : 4;
    const auto at = [&](const Vec2& p, float share) {
      return Vec3(centre + (p - centre) * share, z + outward * depth * (1.0f - share * share));
    };
    const auto uv = [&](const Vec3& p) { return Vec2(u, 0.5f + p.x / span); };
    const auto face = [&](const Vec3& a, const Vec3& b, const Vec3& c) {
      // Seen from outside the ring turns clockwise at the front and counter-clockwise behind.
      if (front)
        out.body.triangle(a, c, b, uv(a), uv(c), uv(b));
      else
        out.body.triangle(a, b, c, uv(a), uv(b), uv(c));
    };
    for (size_t k = 0; k < ring.size(); ++k) {
      const Vec2& p = ring[k];
      const Vec2& q = ring[(k + 1) % ring.size()];
      for (int i = 0; i + 1 < count; ++i) {
        const Vec3 p0 = at(p, shares[i]), q0 = at(q, shares[i]);
        const Vec3 p1 = at(p, shares[i + 1]), q1 = at(q, shares[i + 1]);
        face(p1, p0, q0);
        face(p1, q0, q1);
      }
      face(at(centre, 0.0f), at(p, shares[count - 1]), at(q, shares[count - 1]));
    }
  };
  cap(rings.front(), false);
  cap(rings.back(), true);
}

/// The dark liner inside one wheel opening (both sides of the car), and the wall that closes it
/// behind the tyre.
void buildWheelWell(const CarBodyShape& shape, Builders& out, float zAxle, float trackX) {
  const CarModelDesc& d = shape.desc();
  const float r = shape.archRadius() - 0.004f;
  const float axleY = d.wheelRadius;
  const float tyreHalf = 0.5f * kUnitTyreWidth * shape.wheelScale();
  AutoSmoothMesh& m = out.body;
  m.setSubmesh(CarModelMeshes::kTrim);
  for (float side : {-1.0f, 1.0f}) {
    const float outer = side * (shape.halfWidth(zAxle) - 0.01f);
    const float inner = side * std::max(0.15f, trackX - tyreHalf - 0.07f);
    // Profile of the opening: down the front wall, over the arch, down the rear wall.
    std::vector<Vec2> arch;  // (z, y)
    // The liner ends where the body's lower edge is at each end of the opening (raised behind
    // the rear wheels).
    arch.push_back({zAxle + r, shape.bottomPlain(zAxle + r)});
    const int steps = shape.far() ? kFarWellSteps : kWellSteps;
    for (int i = 0; i <= steps; ++i) {
      const float a = kPi * float(i) / float(steps);
      const float z = zAxle + r * std::cos(a);
      arch.push_back({z, std::min(axleY + r * std::sin(a), shape.bottom(z) + 0.002f)});
    }
    arch.push_back({zAxle - r, shape.bottomPlain(zAxle - r)});
    const Vec3 hub(inner, axleY, zAxle);
    for (size_t i = 0; i + 1 < arch.size(); ++i) {
      const Vec3 a0(outer, arch[i].y, arch[i].x), a1(outer, arch[i + 1].y, arch[i + 1].x);
      const Vec3 b0(inner, arch[i].y, arch[i].x), b1(inner, arch[i + 1].y, arch[i + 1].x);
      const Vec3 mid = 0.5f * (a0 + a1);
      quadFacing(m, a0, a1, b1, b0, Vec3(0.0f, axleY, zAxle) - Vec3(0.0f, mid.y, mid.z));
      // The wall behind the tyre faces out of the car, towards whoever looks into the arch.
      const Vec3 p0(inner, arch[i].y, arch[i].x), p1(inner, arch[i + 1].y, arch[i + 1].x);
      if (glm::dot(glm::cross(p0 - hub, p1 - hub), Vec3(side, 0.0f, 0.0f)) >= 0.0f)
        m.triangle(hub, p0, p1);
      else
        m.triangle(hub, p1, p0);
    }
  }
}

void buildSills(const CarBodyShape& shape, Builders& out) {
  const CarModelDesc& d = shape.desc();
  if (!d.sideSkirts) return;
  const float r = shape.archRadius();
  const float z0 = shape.zRearAxle() + r + 0.03f, z1 = shape.zFrontAxle() - r - 0.03f;
  if (z1 <= z0) return;
  const float zm = 0.5f * (z0 + z1);
  const float x = shape.halfWidth(zm) - 0.008f;
  out.body.setSubmesh(CarModelMeshes::kTrim);
  for (float side : {-1.0f, 1.0f})
    addBox(out.body, placed({side * x, d.rideHeight + 0.03f, zm}), {0.05f, 0.1f, z1 - z0}, 0.015f);
}

/// A number plate of the usual proportions standing out of the nose (`front`) or the tail at
/// `centre`, in a dark frame; its lettering reads from in front of it.
void addPlate(AutoSmoothMesh& m, const CarBodyShape& shape, bool front, const Vec2& centre,
              float height) {
  const float width = 4.6f * height;
  const float facing = front ? 1.0f : -1.0f;
  m.setSubmesh(CarModelMeshes::kTrim);
  const float frame =
      addEndBox(m, shape, front, centre, {width + 0.02f, height + 0.02f}, 0.008f, 0.004f);
  // Seen from in front, the plate's right edge lies towards -X on the nose and +X on the tail.
  const Vec3 c(centre, frame + facing * 0.0015f);
  const Vec3 right(-facing * 0.5f * width, 0.0f, 0.0f), up(0.0f, 0.5f * height, 0.0f);
  m.setSubmesh(CarModelMeshes::kPlate);
  // The picture's first row is the top of the plate (v = 1 there) and its first column the left.
  m.quad(c + right + up, c + right - up, c - right - up, c - right + up, {1.0f, 1.0f}, {1.0f, 0.0f},
         {0.0f, 0.0f}, {0.0f, 1.0f});
}

/// Grille, intake and number plate on the nose; plate and diffuser on the tail.
void buildFaces(const CarBodyShape& shape, Builders& out) {
  const float zf = shape.zFront(), zr = shape.zRear();
  const float wf = shape.halfWidth(zf), bf = shape.bottom(zf), tf = shape.top(zf);
  const float hf = tf - bf;
  AutoSmoothMesh& m = out.body;
  m.setSubmesh(CarModelMeshes::kTrim);
  addEndBox(m, shape, true, {0.0f, bf + 0.68f * hf}, {0.9f * wf, 0.26f * hf}, 0.01f);
  addEndBox(m, shape, true, {0.0f, bf + 0.16f * hf}, {1.45f * wf, 0.2f * hf}, 0.01f);
  const float plateH = std::min(0.11f, 0.2f * hf);
  addPlate(m, shape, true, {0.0f, bf + 0.4f * hf}, plateH);

  const float wr = shape.halfWidth(zr), br = shape.bottom(zr), tr = shape.top(zr);
  const float hr = tr - br;
  addPlate(m, shape, false, {0.0f, br + 0.42f * hr}, std::min(0.11f, 0.22f * hr));
  m.setSubmesh(CarModelMeshes::kTrim);
  // The boot lid's shut line across the tail, above the plate.
  addEndBox(m, shape, false, {0.0f, br + 0.6f * hr}, {1.3f * wr, 0.006f}, 0.004f, 0.0f, 5);
  // The bumper's dark lower lip, and the diffuser tucked under it between the rear tyres: a
  // plate rising gently towards the tail, with short fins under its back half. The lip ends
  // where the bumper's corners are cut away.
  const float lipHalf = shape.rearCornerCutHeight(zr) > br
                            ? std::min(0.85f * wr, shape.rearCornerCutInner(zr) - 0.01f)
                            : 0.85f * wr;
  addEndBox(m, shape, false, {0.0f, br + 0.025f}, {2.0f * lipHalf, 0.05f}, 0.008f, 0.0f, 3);
  const float tyreHalf = 0.5f * kUnitTyreWidth * shape.wheelScale();
  const float halfSpan = std::max(0.2f, shape.rearTrackX() - tyreHalf - 0.06f);
  const float front = shape.zRearAxle() - 0.55f * shape.archRadius();
  const float length = std::max(front - zr, 0.1f);
  const float yFront = std::max(shape.desc().rideHeight + 0.02f, br - 0.1f);
  const float rise = std::max(br - 0.01f - yFront, 0.0f);
  // Turning about +X by a positive angle lowers the front end: the plate climbs to the tail.
  const float angle = std::atan2(rise, length) / kDegToRad;
  const Vec3 mid(0.0f, yFront + 0.5f * rise, 0.5f * (front + zr));
  addBox(m, placed(mid, {angle, 0.0f, 0.0f}), {2.0f * halfSpan, 0.015f, std::hypot(length, rise)});
  for (int i = 0; i < (shape.far() ? 0 : 5); ++i) {
    const float x = halfSpan * (float(i) / 2.0f - 1.0f) * 0.85f;
    const float z = zr + 0.25f * length;
    const float top = yFront + rise * (front - z) / length;
    addBox(m, placed({x, top - 0.03f, z}), {0.01f, 0.06f, 0.5f * length});
  }
}

void buildMirrors(const CarBodyShape& shape, Builders& out) {
  const float z = shape.zWindshieldBase() - 0.14f;
  const float belt = shape.top(z);
  const float x = shape.cabinBeltHalfWidth(z);
  for (float side : {-1.0f, 1.0f}) {
    out.body.setSubmesh(CarModelMeshes::kTrim);
    addBox(out.body, placed({side * (x + 0.03f), belt + 0.05f, z}), {0.07f, 0.04f, 0.08f});
    out.body.setSubmesh(CarModelMeshes::kPaint);
    addBox(out.body, placed({side * (x + 0.1f), belt + 0.1f, z}, {0.0f, side * -8.0f, 0.0f}),
           {0.13f, 0.085f, 0.09f}, 0.03f);
  }
}

void buildHoodScoop(const CarBodyShape& shape, Builders& out) {
  if (!shape.desc().hoodScoop) return;
  const float zws = shape.zWindshieldBase();
  const float z = zws + 0.42f * (shape.zFront() - zws);
  const float w = 0.36f * shape.halfWidth(z);
  const float y = shape.top(z);
  out.hood.setSubmesh(0);
  addBox(out.hood, placed({0.0f, y + 0.02f, z}, {-2.0f, 0.0f, 0.0f}), {2.0f * w, 0.1f, 0.55f},
         0.04f);
  out.body.setSubmesh(CarModelMeshes::kTrim);
  addBox(out.body, placed({0.0f, y + 0.045f, z + 0.276f}), {1.7f * w, 0.045f, 0.01f});
}

/// Where the doors' shut lines run down the sides, front first; none when the doors would be
/// too short to draw.
std::vector<float> doorEdges(const CarBodyShape& shape) {
  const float r = shape.archRadius();
  const float frontLimit = shape.zFrontAxle() - r - 0.05f;
  const float rearLimit = shape.zRearAxle() + r + 0.04f;
  const float front = std::min(shape.zWindshieldBase() - 0.05f, frontLimit);
  const float rear = std::max(shape.zSideWindowRear() + 0.05f, rearLimit);
  std::vector<float> edges = {front};
  if (shape.desc().bPillar)
    edges.push_back(0.5f * (shape.zWindshieldBase() + shape.zSideWindowRear()) - 0.05f);
  edges.push_back(rear);
  std::sort(edges.begin(), edges.end(), std::greater<float>());
  if (edges.front() - edges.back() < 0.6f) return {};
  return edges;
}

/// Shut lines of the doors, down the sides from the sill to the shoulder, with a handle at the
/// back of each door.
void buildDoors(const CarBodyShape& shape, Builders& out) {
  const std::vector<float> edges = doorEdges(shape);
  if (edges.empty()) return;
  const float top = float(CarBodyShape::kRingShoulder) - 0.2f;
  out.body.setSubmesh(CarModelMeshes::kTrim);
  for (float z : edges)
    for (bool right : {false, true}) {
      const float a = right ? float(CarBodyShape::kRingPoints - 1) - top : 0.7f;
      const float b = right ? float(CarBodyShape::kRingPoints - 1) - 0.7f : top;
      addSurfacePatch(out.body, shape, z - 0.007f, z + 0.007f, a, b, 0.003f, 1, 6);
    }
  for (size_t i = 1; i < edges.size(); ++i) {
    const float z = edges[i] + 0.1f;
    const float y = shape.top(z) - 0.09f;
    for (float side : {-1.0f, 1.0f})
      addBox(out.body, placed({side * (shape.halfWidth(z) - 0.004f), y, z}),
             {0.02f, 0.026f, 0.13f});
  }
}

/// The shoulder line: a narrow paint ridge along each flank just above its widest line, from
/// the rear wheel opening to the front one, that catches a streak of light down the side.
void buildShoulderLine(const CarBodyShape& shape, Builders& out) {
  const float r = shape.archRadius();
  const float z0 = shape.zRearAxle() + r + kShoulderLineGap;
  const float z1 = shape.zFrontAxle() - r - kShoulderLineGap;
  if (z1 - z0 < 0.5f) return;
  const float at = kShoulderLineRing;
  const float other = float(CarBodyShape::kRingPoints - 1) - at;
  out.body.setSubmesh(CarModelMeshes::kPaint);
  // The doors' shut lines cut through the crease: it runs in pieces between them.
  std::vector<float> cuts = {z0};
  for (float edge : doorEdges(shape))
    if (edge > z0 + kShoulderLineCut && edge < z1 - kShoulderLineCut) {
      cuts.push_back(edge - kShoulderLineCut);
      cuts.push_back(edge + kShoulderLineCut);
    }
  cuts.push_back(z1);
  std::sort(cuts.begin(), cuts.end());
  for (size_t i = 0; i + 1 < cuts.size(); i += 2) {
    const float a = cuts[i], b = cuts[i + 1];
    const int columns = std::max(2, int(std::ceil((b - a) / 0.15f)));
    addSurfacePatch(out.body, shape, a, b, at - kShoulderLineWidth, at, kShoulderLineLift, columns,
                    2, true);
    addSurfacePatch(out.body, shape, a, b, other, other + kShoulderLineWidth, kShoulderLineLift,
                    columns, 2, true);
  }
}

}  // namespace

void buildShell(const CarBodyShape& shape, Builders& out) {
  buildLoft(shape, out);
  buildWheelWell(shape, out, shape.zFrontAxle(), shape.frontTrackX());
  buildWheelWell(shape, out, shape.zRearAxle(), shape.rearTrackX());
  buildSills(shape, out);
  if (!shape.far()) {
    buildDoors(shape, out);
    buildShoulderLine(shape, out);
  }
  buildFaces(shape, out);
  buildMirrors(shape, out);
  buildHoodScoop(shape, out);
}

}  // namespace cs::car_mesh
