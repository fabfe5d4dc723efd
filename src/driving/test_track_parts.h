#pragma once

// The pieces the test track's scene builder puts together, one file each.

#include "platform/core/math.h"

namespace cs {

class Engine;
class MenuController;
class TestTrack;

/// Where things lie on the track (the car starts at the origin facing +z).
struct TestTrackLayout {
  static constexpr float kPadSize = 400.0f;       ///< metres, square, top at y = 0
  static constexpr float kSlalomStartZ = 40.0f;   ///< first cone of the slalom, on x = 0
  static constexpr float kSlalomSpacing = 15.0f;  ///< metres between slalom cones
  static constexpr int kSlalomCones = 9;
  static constexpr Vec3 kRampPosition{-30.0f, 0.0f, 110.0f};  ///< foot of the ramp, climbing +z
  static constexpr float kDirtX = 40.0f;     ///< the dirt strip's near edge, 14 m wide, along z
  static constexpr float kTerrainX = 75.0f;  ///< the terrain patch's near edge
  static constexpr float kTerrainZ = -20.0f;
  static constexpr float kTerrainSize = 60.0f;
};

/// Sky, sun, the asphalt pad with its markings, the cones and the slalom, the ramp, the dirt
/// strip and the sandy terrain patch.
void buildTestTrackGround(Engine& engine);

/// The on-screen controls (pedals, handbrake, nitro, arrows, steering wheel, tilt hint), the
/// controller selector, the readout and the bindings, wired to `track` and `menu`.
void buildTestTrackControls(Engine& engine, TestTrack& track, MenuController& menu);

}  // namespace cs
