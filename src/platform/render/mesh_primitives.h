#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

/// Procedural meshes, centred on the origin unless said otherwise, sizes in metres.
namespace cs::primitives {

/// A box of `size` with one flat-shaded face per side, uvs 0..1 on each face.
Mesh box(const Vec3& size);
/// A box of `size` whose edges and corners are rounded with `radius` (clamped to half the
/// smallest side), `segments` steps per quarter round. Smooth shading; each face keeps planar
/// uvs 0..1 over its full extent, so a decal on a side covers that side.
Mesh roundedBox(const Vec3& size, float radius, int segments = 4);
/// A cylinder along Y from -height/2 to +height/2 with `segments` sides, optionally capped.
Mesh cylinder(float radius, float height, int segments = 24, bool caps = true);
/// A flat rectangle in the XZ plane facing +Y, split into subdivisions × subdivisions cells;
/// uvs run 0..`uvTile` across it.
Mesh plane(const Vec2& size, int subdivisions = 1, float uvTile = 1.0f);
/// A UV sphere.
Mesh sphere(float radius, int segments = 24, int rings = 16);

/// One point of a profile to turn round the X axis: axial position `x`, radius `r`, the
/// surface normal there in the (axial, radial) plane and the texture coordinate v.
struct LathePoint {
  float x, r;
  Vec2 normal;
  float v;
};
/// A surface of revolution: the profile swept once round the X axis in `segments` steps
/// (at least 3), smooth along the sweep; u runs 0..`uRepeat` round it. Faces the side the
/// profile's normals point to.
Mesh lathe(const std::vector<LathePoint>& profile, int segments, float uRepeat = 1.0f);

}  // namespace cs::primitives
