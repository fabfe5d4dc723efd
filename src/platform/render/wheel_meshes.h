#pragma once

#include "platform/render/mesh.h"

/// Wheel geometry. Both turn about their local X axis (the axle) and show their outer face
/// towards local -X, the left side of a car; right-hand wheels are turned 180° about Y.
namespace cs::primitives {

/// A tyre: a torus-like body with rounded shoulders. The uvs wrap the circumference
/// `treadRepeat` times (u) and run across the profile from bead to bead (v 0..1), with the tread
/// band in v 0.3..0.7, for a tread texture.
struct TyreShape {
  float radius = 0.33f;        ///< outer radius, metres
  float width = 0.225f;        ///< metres
  float innerRadius = 0.225f;  ///< bead radius where the rim sits, metres
  float shoulderRadius = 0.045f;
  int segments = 28;          ///< around the circumference
  float treadRepeat = 20.0f;  ///< tread texture repeats around
};
Mesh tyre(const TyreShape& shape = {});

/// A rim with a lip, an inner barrel, a hub and straight spokes. Submesh 0 is the metal, submesh
/// 1 the dark back plate seen between the spokes.
struct RimShape {
  float radius = 0.225f;  ///< lip radius, metres
  float width = 0.2f;     ///< metres
  int spokes = 5;
  float spokeWidth = 0.055f;  ///< metres
  float dish = 0.035f;        ///< how far the spokes and hub sit inside the lip, metres
  int segments = 28;
};
Mesh rim(const RimShape& shape = {});

}  // namespace cs::primitives
