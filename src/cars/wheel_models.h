#pragma once

#include <string_view>

#include "cars/wheel_catalog.h"
#include "platform/render/mesh.h"

namespace cs {

/// Wheel geometry for the unit wheel (tyre radius 0.33 m, width 0.225 m): the axle is local X,
/// the outer face looks to -X (a left wheel; right wheels are turned 180° about Y).

/// Lip radius of every rim model, metres: it fits tyre size "040"; other sizes scale the rim
/// radially (`rimScaleForTireSize`).
inline constexpr float kRimRadius = 0.225f;
/// Metres the deepest hub may sit behind the lip's face: the brake disc and caliper stand
/// behind it. A design asking for more is built with this.
inline constexpr float kDeepestRimDish = 0.075f;

/// A rim of the design. Submesh 0 is the metal (the rim material), submesh 1 the dark parts
/// (back plate behind the spokes, holes of a steel wheel).
Mesh rimMesh(const RimDesign& design);
/// The tyre of a size id: the same outer radius and width for every size, the bead at the rim's
/// radius for that size. A rounded profile: sidewalls that bulge like an inflated tyre, round
/// shoulders and a grooved tread. The uvs wrap the tread texture round the circumference (u)
/// and run across the profile from bead to bead (v 0..1), the tread in v 0.3..0.7.
Mesh tireMesh(std::string_view sizeID);

/// Far stand-ins of the two, a fraction of the triangles with the same submeshes: a tyre of a
/// plain rounded profile, and a dished wheel face with its lip (submesh 0) over the dark
/// centre (submesh 1) for the rims.
Mesh tireMeshFar(std::string_view sizeID);
Mesh rimMeshFar();
/// Metres (through a 60° lens) beyond which the wheels show their stand-ins.
inline constexpr float kWheelFarDistance = 22.0f;

}  // namespace cs
