#include <algorithm>
#include <cmath>

#include "cars/car_mesh_parts.h"
#include "platform/render/mesh_primitives.h"

namespace cs::car_mesh {
namespace {

// Lamp lenses stand this far proud of the paint, metres.
constexpr float kLensLift = 0.004f;
// Flares sit this far in front of their lens, so the lens never hides its own glare.
constexpr float kFlareLift = 0.03f;
// Mirror image of a ring position on the right-hand side of the car.
float mirrorRing(float ring) {
  return float(CarBodyShape::kRingPoints - 1) - ring;
}

/// A lamp that wraps round a corner of the car: a surface patch on each side, with a flare at
/// each patch's centre.
void wrapLamps(const CarBodyShape& shape, AutoSmoothMesh& mesh, float z0, float z1, float r0,
               float r1, std::vector<Vec3>* flares) {
  for (bool right : {false, true}) {
    const float a = right ? mirrorRing(r1) : r0, b = right ? mirrorRing(r0) : r1;
    addSurfacePatch(mesh, shape, z0, z1, a, b, kLensLift);
    if (flares) {
      const float zm = 0.5f * (z0 + z1), rm = 0.5f * (a + b);
      flares->push_back(shape.bodyPoint(zm, rm) + shape.bodyNormal(zm, rm) * kFlareLift);
    }
  }
}

/// A wrap-round head lamp as a cluster: a dark bezel round the lens, the lens, and two round
/// projectors inside it, dark glass in chrome bowls.
void headlampClusters(const CarBodyShape& shape, Builders& out, float z0, float z1, float r0,
                      float r1, std::vector<Vec3>& flares) {
  out.body.setSubmesh(CarModelMeshes::kTrim);
  for (bool right : {false, true}) {
    const float a = right ? mirrorRing(r1 + 0.3f) : r0 - 0.3f;
    const float b = right ? mirrorRing(r0 - 0.3f) : r1 + 0.3f;
    addSurfacePatch(out.body, shape, z0 - 0.035f, z1, a, b, 0.5f * kLensLift);
  }
  wrapLamps(shape, out.headlights, z0, z1, r0, r1, &flares);
  if (shape.far()) return;
  const float zm = z1 - 0.35f * (z1 - z0);
  for (bool right : {false, true})
    for (float t : {0.3f, 0.7f}) {
      const float ring = r0 + (r1 - r0) * t;
      const float at = right ? mirrorRing(ring) : ring;
      const Vec3 n = shape.bodyNormal(zm, at);
      const Vec3 p = shape.bodyPoint(zm, at) + n * (kLensLift + 0.002f);
      const float radius = std::min(0.03f, 0.18f * (z1 - z0));
      out.body.setSubmesh(CarModelMeshes::kChrome);
      addDisc(out.body, p, n, radius, 0.0f, 12);
      out.body.setSubmesh(CarModelMeshes::kTrim);
      addDisc(out.body, p + n * 0.002f, n, 0.6f * radius, 0.0f, 12);
    }
}

void headlights(const CarBodyShape& shape, Builders& out, CarModelMeshes& anchors) {
  const CarModelDesc& d = shape.desc();
  const float zf = shape.zFront();
  const float reach = std::max(0.2f, 0.9f * std::max(d.noseRound, d.noseDrop));
  const auto& style = d.headlights;
  if (style == "round") {
    const float wf = shape.halfWidth(zf), bf = shape.bottom(zf), hf = shape.top(zf) - bf;
    const float radius = std::min(0.085f, 0.24f * hf);
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 at(side * (wf - 1.3f * radius), bf + 0.68f * hf);
      const Vec3 outer = addEndDisc(out.headlights, shape, true, at, radius, 0.002f);
      addEndDisc(out.headlights, shape, true, at - Vec2(side * 2.3f * radius, 0.0f), 0.8f * radius,
                 0.002f);
      anchors.headlightFlares.push_back(outer + Vec3(0, 0, kFlareLift));
    }
  } else if (style == "slim") {
    headlampClusters(shape, out, zf - 1.2f * reach, zf - 0.004f, 2.7f, 4.8f,
                     anchors.headlightFlares);
  } else {
    headlampClusters(shape, out, zf - 0.85f * reach, zf - 0.004f, 2.4f, 5.4f,
                     anchors.headlightFlares);
  }
  // Amber corner lamps below the head lamps, front and back.
  const float zr = shape.zRear();
  wrapLamps(shape, out.indicators, zf - 0.14f, zf - 0.004f, 1.05f, 1.75f, &anchors.indicatorFlares);
  // At the back they sit on the flank just under the tail lamps, above the cut-away lower
  // corners of the bumper.
  wrapLamps(shape, out.indicators, zr + 0.004f, zr + 0.12f, 2.0f, 2.35f, &anchors.indicatorFlares);
}

void taillights(const CarBodyShape& shape, Builders& out, CarModelMeshes& anchors) {
  const CarModelDesc& d = shape.desc();
  const float zr = shape.zRear();
  const float reach = std::max(0.16f, 0.8f * std::max(d.tailRound, d.tailDrop));
  const float wr = shape.halfWidth(zr), br = shape.bottom(zr), hr = shape.top(zr) - br;
  const auto& style = d.taillights;
  if (style == "round") {
    const float radius = std::min(0.075f, 0.22f * hr);
    for (float side : {-1.0f, 1.0f}) {
      const Vec2 at(side * (wr - 1.4f * radius), br + 0.7f * hr);
      const Vec3 outer = addEndDisc(out.taillights, shape, false, at, radius, 0.002f);
      addEndDisc(out.taillights, shape, false, at - Vec2(side * 2.4f * radius, 0.0f), radius,
                 0.002f);
      anchors.brakeFlares.push_back(outer - Vec3(0, 0, kFlareLift));
    }
  } else {
    wrapLamps(shape, out.taillights, zr + 0.004f, zr + reach, 2.4f, 5.0f, &anchors.brakeFlares);
    // The cluster carries on across the tail: a lens on each side in a dark surround.
    const float h = std::min(0.11f, 0.26f * hr);
    const float wide = std::min(0.42f, 0.5f * wr);
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * (wr - 0.5f * wide - 0.01f);
      const float y = br + 0.74f * hr;
      out.body.setSubmesh(CarModelMeshes::kTrim);
      addEndBox(out.body, shape, false, {x, y}, {wide + 0.02f, h + 0.02f}, 0.004f, 0.0f, 2);
      addEndBox(out.taillights, shape, false, {x, y + 0.1f * h}, {wide, 0.62f * h}, 0.008f, 0.0f,
                2);
    }
    if (style == "bar") {
      const float barH = std::min(0.05f, 0.12f * hr);
      addEndBox(out.taillights, shape, false, {0.0f, br + 0.8f * hr}, {1.5f * wr, barH}, 0.005f,
                0.0f, 5);
    }
  }
  anchors.backFlares = anchors.brakeFlares;
  // Reversing lamps low on the tail, either side of the number plate.
  for (float side : {-1.0f, 1.0f}) {
    const Vec3 c = addEndDisc(out.reverseLights, shape, false, {side * 0.56f * wr, br + 0.36f * hr},
                              std::min(0.035f, 0.1f * hr), 0.004f, 12);
    anchors.reverseFlares.push_back(c - Vec3(0, 0, kFlareLift));
  }
}

void exhausts(const CarBodyShape& shape, Builders& out, CarModelMeshes& anchors) {
  const CarModelDesc& d = shape.desc();
  const float zr = shape.zRear();
  const float wr = shape.halfWidth(zr);
  // The tips hang under the bumper's lip, clear of the diffuser, pointing back.
  const float y = std::max(d.rideHeight + 0.07f, shape.bottom(zr) - 0.05f);
  std::vector<float> xs;
  if (d.exhausts == 1) xs = {0.55f * wr};
  if (d.exhausts == 2) xs = {-0.6f * wr, 0.6f * wr};
  if (d.exhausts == 4) xs = {-0.64f * wr, -0.48f * wr, 0.48f * wr, 0.64f * wr};
  const float radius = d.exhausts == 4 ? 0.032f : 0.04f;
  const Mesh pipe = primitives::cylinder(radius, 0.24f, 14, true);
  for (float x : xs) {
    const Vec3 tip(x, y, zr - 0.05f);
    out.body.setSubmesh(CarModelMeshes::kChrome);
    out.body.append(pipe, placed(tip + Vec3(0.0f, 0.0f, 0.12f), {90.0f, 0.0f, 0.0f}));
    out.body.setSubmesh(CarModelMeshes::kTrim);
    addDisc(out.body, tip - Vec3(0.0f, 0.0f, 0.001f), {0, 0, -1}, 0.75f * radius, 0.0f, 14);
    anchors.exhaustTips.push_back(tip);
  }
}

}  // namespace

void buildLamps(const CarBodyShape& shape, Builders& out, CarModelMeshes& anchors) {
  headlights(shape, out, anchors);
  taillights(shape, out, anchors);
  exhausts(shape, out, anchors);
}

}  // namespace cs::car_mesh
