#pragma once

#include <vector>

#include "platform/core/math.h"

namespace cs {

struct FrameUniforms;

/// A small cube map of the surroundings for glossy surfaces to reflect: the sky's gradient with
/// soft clouds, a band of distant hills and trees along the horizon, the sun's glow and the
/// ground. Baked on the processor from the frame's sky colours and sun, and baked again only
/// when they change (time of day), with mip levels for rough reflections. Renderer internal.
class EnvironmentMap {
 public:
  /// Texels along one face's edge.
  static constexpr int kFaceSize = 32;

  EnvironmentMap() = default;
  ~EnvironmentMap();
  EnvironmentMap(const EnvironmentMap&) = delete;
  EnvironmentMap& operator=(const EnvironmentMap&) = delete;

  /// The cube map for the sky of `u`, baked first if the sky changed since the last bake.
  unsigned texture(const FrameUniforms& u);
  /// How many times it has been baked (a still sky bakes once).
  int bakes() const { return m_bakes; }

  /// Linear colour seen in direction `d` (unit length) under the sky of `u`: what one texel
  /// holds. Exposed for tests.
  static Vec3 radiance(const FrameUniforms& u, const Vec3& d);

 private:
  unsigned m_texture = 0;
  int m_bakes = 0;
  std::vector<float> m_key;  ///< the sky values of the last bake
};

}  // namespace cs
