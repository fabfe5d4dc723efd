/*
 * Builds a car's cabin from cross-sections taken rear to front: first the shell of glass, pillars
 * and roof with its window frames, then the inside and the camera points. Two neighbouring rings
 * make one band of quads, and each quad goes to a mesh builder and submesh chosen by its place
 * round the ring and by the middle of its band along the car. The middle is enough because the
 * shape puts a station at every window edge, so no band crosses one. The shell and the frames
 * share the same stations and rings, while the interior samples the shape again.
 */
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "cars/car_mesh_parts.h"

namespace cs::car_mesh {
namespace {

enum class Strip { Side, Corner, Top };

// Folds the right half onto the left: 11 points make 10 segments, so segment 8 becomes 9 - 8 = 1.
// Segments 0 and 9 are then Side, 1, 2, 7 and 8 Corner, and 3 to 6 Top.
Strip stripOf(int segment) {
  const int n = CarBodyShape::kCabinPoints - 1;               // segments
  const int s = segment < n / 2 ? segment : n - 1 - segment;  // mirror onto the left half
  if (s == 0) return Strip::Side;
  if (s < CarBodyShape::kCabinRoofEdge) return Strip::Corner;
  return Strip::Top;
}

// Half width of a B-pillar, metres.
constexpr float kBPillarHalf = 0.04f;
// The driver sits this far left of the centre line, metres.
constexpr float kDriverX = -0.36f;

/// Dark frames round the side windows: a strip along the belt under the glass and one under
/// the roof's edge, standing a little proud of the glass.
void buildWindowFrames(const CarBodyShape& shape, Builders& out, const std::vector<float>& zs,
                       const std::vector<std::vector<Vec2>>& rings) {
  const float front = shape.zWindshieldBase(), rear = shape.zSideWindowRear();
  constexpr float kBelt = 0.028f, kTop = 0.018f, kProud = 0.003f;
  const int last = CarBodyShape::kCabinPoints - 1;
  out.body.setSubmesh(CarModelMeshes::kTrim);
  for (size_t i = 0; i + 1 < zs.size(); ++i) {
    const float za = zs[i], zb = zs[i + 1];
    // Stations run rear to front, so za is the band's rear end. The 0.1 mm tolerance keeps bands
    // that start or stop exactly on a window edge despite rounding.
    if (za < rear - 1e-4f || zb > front + 1e-4f) continue;
    for (bool right : {false, true}) {
      const int belt = right ? last : 0, top = right ? last - 1 : 1;
      // Distances run in metres up the slanted glass and stop at its top, so where the glass is
      // lower than 0.028 m the belt strip shrinks with it.
      const auto corners = [&](const std::vector<Vec2>& ring, float from, float to) {
        const Vec2 base = ring[size_t(belt)], up = ring[size_t(top)] - base;
        // The lower limit avoids a division by zero where the belt and top points meet.
        const float height = std::max(glm::length(up), 1e-4f);
        const Vec2 along = up / height;
        // A quarter turn of the glass direction, opposite on each side so both point outwards:
        // upright glass (0, 1) gives -x on the left and +x on the right. Without this offset the
        // strip would lie in the glass's plane and flicker.
        const Vec2 out2 = Vec2(right ? along.y : -along.y, right ? -along.x : along.x) * kProud;
        return std::pair<Vec2, Vec2>{base + along * std::min(from, height) + out2,
                                     base + along * std::min(to, height) + out2};
      };
      const float sideOut = right ? 1.0f : -1.0f;
      for (const auto& [from, to] :
           {std::pair<float, float>{0.0f, kBelt}, std::pair<float, float>{-kTop, 0.0f}}) {
        // Negative distances count down from the glass's top edge.
        const auto span = [&](const std::vector<Vec2>& ring) {
          const float height = glm::length(ring[size_t(top)] - ring[size_t(belt)]);
          // The height is taken for each ring, so the upper strip follows a sloping roof edge: on
          // glass 0.4 m high it runs from 0.382 to 0.4.
          return from < 0.0f ? corners(ring, height + from, height + to) : corners(ring, from, to);
        };
        const auto [a0, a1] = span(rings[i]);
        const auto [b0, b1] = span(rings[i + 1]);
        quadFacing(out.body, Vec3(a0, za), Vec3(a1, za), Vec3(b1, zb), Vec3(b0, zb),
                   {sideOut, 0.0f, 0.0f});
      }
    }
  }
}

void buildShellOfCabin(const CarBodyShape& shape, Builders& out) {
  const CarModelDesc& d = shape.desc();
  const float zwt = shape.zWindshieldTop(), zrt = shape.zRearWindowTop();
  const float zsw = shape.zSideWindowRear();
  const float bPillar = 0.5f * (shape.zWindshieldBase() + zsw) - 0.05f;
  const float span = shape.vinylSpan();
  const auto zs = shape.cabinStations();
  std::vector<std::vector<Vec2>> rings;
  for (float z : zs) rings.push_back(shape.cabinRing(z));

  for (size_t i = 0; i + 1 < zs.size(); ++i) {
    const float za = zs[i], zb = zs[i + 1], zm = 0.5f * (za + zb);
    const bool windshield = zm > zwt, rear = zm < zrt;
    // Signed distance round the ring from its centre point, negative on the left. Divided by the
    // vinyl span and added to 0.5 it gives v, so uneven point spacing does not stretch the vinyl.
    const auto arcs = [&](const std::vector<Vec2>& ring) {
      std::vector<float> s(ring.size(), 0.0f);
      const int c = CarBodyShape::kCabinCentre;
      for (int k = c + 1; k < int(ring.size()); ++k)
        s[k] = s[k - 1] + glm::length(ring[k] - ring[k - 1]);
      for (int k = c - 1; k >= 0; --k) s[k] = s[k + 1] - glm::length(ring[k + 1] - ring[k]);
      return s;
    };
    const auto sa = arcs(rings[i]), sb = arcs(rings[i + 1]);
    for (int k = 0; k + 1 < CarBodyShape::kCabinPoints; ++k) {
      // Glass is the default, so a side segment ahead of the side window's rear edge stays glass
      // unless the B-pillar claims it.
      AutoSmoothMesh* target = &out.windowsSideBack;
      int submesh = 0;
      switch (stripOf(k)) {
        case Strip::Top:
          target = windshield ? &out.windowFront : rear ? &out.windowsSideBack : &out.roof;
          break;
        case Strip::Corner:
          // Beside the windshield and the rear window these segments are painted pillars; between
          // the two they belong to the roof mesh.
          if (windshield || rear) {
            target = &out.body;
            submesh = CarModelMeshes::kPaint;
          } else {
            target = &out.roof;
          }
          break;
        case Strip::Side:
          if (zm < zsw) {
            target = &out.body;
            submesh = CarModelMeshes::kPaint;
          } else if (d.bPillar && std::abs(zm - bPillar) < kBPillarHalf) {
            // The whole band turns into pillar when its middle is less than 0.04 m from the
            // pillar's centre.
            target = &out.body;
            submesh = CarModelMeshes::kTrim;
          }
          break;
      }
      target->setSubmesh(submesh);
      const float ua = shape.vinylU(za), ub = shape.vinylU(zb);
      const Vec3 a(rings[i][k], za), b(rings[i][k + 1], za);
      const Vec3 c(rings[i + 1][k + 1], zb), e(rings[i + 1][k], zb);
      // Positions and texture coordinates go round the patch in the same order; reordering one
      // list alone would twist the vinyl.
      target->quad(a, e, c, b, {ua, 0.5f + sa[k] / span}, {ub, 0.5f + sb[k] / span},
                   {ub, 0.5f + sb[k + 1] / span}, {ua, 0.5f + sa[k + 1] / span});
    }
  }

  buildWindowFrames(shape, out, zs, rings);

  if (d.roofRails) {
    out.roof.setSubmesh(1);
    const float zm = 0.5f * (zwt + zrt);
    const float len = 0.85f * (zwt - zrt);
    const float x = shape.cabinTopHalfWidth(zm) - 0.1f;
    const float y = shape.cabinTop(zm) + 0.016f * shape.desc().width + 0.012f;
    for (float side : {-1.0f, 1.0f})
      addBox(out.roof, placed({side * x, y, zm}), {0.04f, 0.035f, len}, 0.012f);
  }
}

void buildInterior(const CarBodyShape& shape, Builders& out, CarModelMeshes& anchors) {
  const CarModelDesc& d = shape.desc();
  AutoSmoothMesh& m = out.interior;
  const float zws = shape.zWindshieldBase(), zrb = shape.zRearWindowBase();
  const float crown = 0.012f * d.width + 0.004f;
  // A dark floor over the body's top inside the glass.
  const auto zs = shape.cabinStations();
  for (size_t i = 0; i + 1 < zs.size(); ++i) {
    const float za = zs[i], zb = zs[i + 1];
    const float wa = 0.98f * shape.cabinBeltHalfWidth(za),
                wb = 0.98f * shape.cabinBeltHalfWidth(zb);
    const float ya = shape.top(za) + crown, yb = shape.top(zb) + crown;
    quadFacing(m, {-wa, ya, za}, {wa, ya, za}, {wb, yb, zb}, {-wb, yb, zb}, {0, 1, 0});
  }
  const float zwt = shape.zWindshieldTop();
  // Normally 0.28 m behind the windshield's top, but in a short cabin at least 0.25 m ahead of the
  // rear window's base.
  const float seatZ = std::max(zwt - 0.28f, zrb + 0.25f);
  const float belt = shape.top(seatZ);
  // The head rest stands 0.05 m behind the seat, where a falling roof is lower, so the lower of
  // two heights counts.
  const float roofAtSeat = std::min(shape.cabinTop(seatZ), shape.cabinTop(seatZ - 0.1f));
  for (float x : {kDriverX, -kDriverX}) {
    // Seat backs and head rests stay under the glass, however low the roof.
    const float backTop = std::min(belt + 0.3f, roofAtSeat - 0.12f);
    // With the belt at 0.9 and the roof at 1.3, the back ends at min(1.2, 1.18) = 1.18 and starts
    // at 0.65, a box 0.53 m tall.
    const float backBottom = belt - 0.25f;
    addBox(m, placed({x, 0.5f * (backTop + backBottom), seatZ}, {-14.0f, 0.0f, 0.0f}),
           {0.46f, backTop - backBottom, 0.1f});
    const float headY = std::min(belt + 0.36f, roofAtSeat - 0.1f);
    if (headY > backTop) addBox(m, placed({x, headY, seatZ - 0.05f}), {0.26f, 0.12f, 0.08f});
  }
  const float rearZ = seatZ - 0.85f;
  if (rearZ > zrb + 0.3f) {
    const float rb = shape.top(rearZ);
    const float benchTop =
        std::min(rb + 0.3f, std::min(shape.cabinTop(rearZ), shape.cabinTop(rearZ - 0.15f)) - 0.08f);
    // A bench that the roof would cut to 0.12 m or less above the belt is left out.
    if (benchTop > rb + 0.12f)
      addBox(m, placed({0.0f, 0.5f * (benchTop + rb - 0.25f), rearZ}, {-12.0f, 0.0f, 0.0f}),
             {1.7f * shape.cabinBeltHalfWidth(rearZ), benchTop - (rb - 0.25f), 0.12f});
  }
  // The dashboard sits under the windshield: its front stops where the glass is still high
  // enough over it.
  const float dashFront = zws - 0.2f, dashBack = std::max(zws - 0.55f, seatZ + 0.45f);
  // A gap of 0.1 m under the glass gives a height of 0.075; a gap of 0.3 m would give 0.225 and is
  // held to 0.16.
  const float dashH =
      std::clamp(0.75f * (shape.cabinTop(dashFront) - shape.top(dashFront)), 0.03f, 0.16f);
  const float dashZ = 0.5f * (dashFront + dashBack);
  addBox(m, placed({0.0f, shape.top(dashZ) + 0.5f * dashH, dashZ}),
         {1.84f * shape.cabinBeltHalfWidth(dashZ), dashH, dashFront - dashBack});
  // Because dashBack is at least seatZ + 0.45, the steering wheel ends up 0.4 to 0.5 m ahead of
  // the seat and at least 0.05 m behind the dashboard.
  const float wheelZ = std::min(seatZ + 0.5f, dashBack - 0.05f);
  const float wheelY =
      shape.top(wheelZ) + std::min(0.12f, 0.5f * (shape.cabinTop(wheelZ) - shape.top(wheelZ)));
  addDisc(m, {kDriverX, wheelY, wheelZ}, glm::normalize(Vec3(0.0f, 0.35f, -1.0f)), 0.17f, 0.03f,
          14);

  anchors.insideCamera = {kDriverX, std::min(belt + 0.34f, roofAtSeat - 0.12f), seatZ + 0.12f};
  anchors.hoodCamera = {0.0f, shape.top(zws) + 0.18f, zws + 0.15f};
  const float roofMid = 0.5f * (shape.zWindshieldTop() + shape.zRearWindowTop());
  anchors.roofScoop = {0.0f, shape.cabinTop(roofMid) + 0.012f * d.width, roofMid};
  anchors.chaseTarget = {0.0f, 0.5f * d.height + 0.3f, 0.0f};
}

}  // namespace

// All the anchors set here come from the interior step, so for a far shape they keep the values
// the caller passed in.
void buildCabin(const CarBodyShape& shape, Builders& out, CarModelMeshes& anchors) {
  buildShellOfCabin(shape, out);
  // Far away the tinted glass hides the cabin's inside.
  if (!shape.far()) buildInterior(shape, out, anchors);
}

}  // namespace cs::car_mesh
