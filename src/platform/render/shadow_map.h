#pragma once

#include "platform/core/math.h"

namespace cs {

/// The sun's depth map: one or two cascades side by side in one depth texture, each fitted
/// around a slice of the camera's view. Renderer internal; needs a current GL context.
class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// (Re)allocates for `resolution` pixels square per cascade; `filtered` turns on the
  /// driver's 2×2 comparison filtering.
  bool configure(int resolution, int cascades, bool filtered);
  int resolution() const { return m_resolution; }
  int cascades() const { return m_cascades; }
  unsigned texture() const { return m_texture; }

  /// Fits cascade `index` around the part of the view between `nearDist` and `farDist` metres
  /// in front of the camera; `toLight` points at the sun. Returns the light's clip matrix.
  Mat4 fit(int index, const Mat4& cameraView, float fovDegrees, float aspect, float nearDist,
           float farDist, const Vec3& toLight);
  /// World to the cascade's [0, 1] texture space with depth, for the lit shaders.
  const Mat4& textureMatrix(int index) const { return m_textureMatrix[index]; }

  /// Binds the map for drawing (clearing every cascade).
  void begin();
  /// Restricts drawing to one cascade.
  void selectCascade(int index);

 private:
  unsigned m_fbo = 0, m_texture = 0;
  int m_resolution = 0, m_cascades = 0;
  Mat4 m_textureMatrix[2]{Mat4(1.0f), Mat4(1.0f)};
};

}  // namespace cs
