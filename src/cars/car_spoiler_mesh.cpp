/*
 * Turns the spoiler name in a car's description into boxes on the shared spoiler mesh, sized and
 * placed from the body shape so that they fit the car at hand. Lips, ducktails and wings sit on
 * the deck near the tail, while a name not matched, an empty one included, gives a blade at the
 * top of the rear window. A wing puts its stands in a second submesh, apart from the paint.
 */
#include <algorithm>

#include "cars/car_mesh_parts.h"

namespace cs::car_mesh {
namespace {

// Submeshes of the spoiler: its paint, and the dark stands of a wing.
constexpr int kSpoilerPaint = 0;
constexpr int kSpoilerTrim = 1;

void wing(const CarBodyShape& shape, AutoSmoothMesh& m, float standHeight, float chord,
          float widthShare, bool endPlates) {
  const CarModelDesc& d = shape.desc();
  const float z = shape.zRear() + d.tailDrop + 0.12f;
  const float deck = shape.top(z);
  // Leaves out the rounded shoulder, so the stands and the blade are measured as shares of the
  // flatter part of the deck.
  const float w = shape.halfWidth(z) - shape.shoulderRadius(z);
  const float y = deck + standHeight;
  m.setSubmesh(kSpoilerTrim);
  // The stands overlap what they join: with a height of 0.15 they run from 0.01 below the deck to
  // 0.16 above it, while the blade's underside lies near 0.1525.
  for (float side : {-1.0f, 1.0f})
    addBox(m, placed({side * 0.55f * w, deck + 0.5f * standHeight, z}),
           {0.03f, standHeight + 0.02f, 0.09f}, 0.008f);
  m.setSubmesh(kSpoilerPaint);
  const float span = 2.0f * w * widthShare;
  addBox(m, placed({0.0f, y + 0.02f, z - 0.02f}, {7.0f, 0.0f, 0.0f}), {span, 0.035f, chord},
         0.015f);
  if (endPlates)
    for (float side : {-1.0f, 1.0f})
      addBox(m, placed({side * 0.5f * span, y + 0.03f, z - 0.02f}), {0.012f, 0.13f, chord + 0.04f},
             0.004f);
}

}  // namespace

void buildSpoiler(const CarBodyShape& shape, Builders& out) {
  const CarModelDesc& d = shape.desc();
  AutoSmoothMesh& m = out.spoiler;
  m.setSubmesh(kSpoilerPaint);
  if (d.spoiler == "lip" || d.spoiler == "ducktail") {
    const bool duck = d.spoiler == "ducktail";
    const float z = shape.zRear() + d.tailDrop + (duck ? 0.06f : 0.04f);
    const float w = shape.halfWidth(z) - shape.shoulderRadius(z);
    const float depth = duck ? 0.2f : 0.12f;
    addBox(m,
           placed({0.0f, shape.top(z) + (duck ? 0.022f : 0.01f), z + 0.25f * depth},
                  {duck ? 13.0f : 7.0f, 0.0f, 0.0f}),
           {2.0f * w * 0.94f, duck ? 0.045f : 0.025f, depth}, 0.01f);
  } else if (d.spoiler == "wing") {
    wing(shape, m, 0.15f, 0.24f, 0.9f, false);
  } else if (d.spoiler == "bigWing") {
    wing(shape, m, 0.28f, 0.3f, 0.98f, true);
  } else {
    const float z = shape.zRearWindowTop();
    const float w = shape.cabinTopHalfWidth(z);
    addBox(m, placed({0.0f, shape.cabinTop(z) - 0.005f, z - 0.07f}, {-5.0f, 0.0f, 0.0f}),
           {2.0f * w * 0.96f, 0.03f, 0.22f}, 0.012f);
  }
}

}  // namespace cs::car_mesh
