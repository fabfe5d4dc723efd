#pragma once

namespace cs {

/// Smooth 2D gradient noise in 0..1 (about 0.5 on average), the same everywhere and on every
/// run: the AI drivers' wander reads it at (time x speed, the driver's own offset).
float perlinNoise(float x, float y);

}  // namespace cs
