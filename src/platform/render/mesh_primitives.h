#pragma once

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

}  // namespace cs::primitives
