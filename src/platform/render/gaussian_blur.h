#pragma once

#include <memory>

#include "platform/render/render_target.h"
#include "platform/render/shader_library.h"

namespace cs {

/// Separable Gaussian blur at half resolution: down-sample, a few horizontal and vertical
/// passes of a nine-tap kernel, then back up with linear filtering. Renderer internal.
class GaussianBlur {
 public:
  explicit GaussianBlur(ShaderLibrary& shaders) : m_shaders(shaders) {}
  ~GaussianBlur();
  GaussianBlur(const GaussianBlur&) = delete;
  GaussianBlur& operator=(const GaussianBlur&) = delete;

  /// Blurs `target` in place with a spread of about `sigmaPixels` (standard deviation in the
  /// target's pixels). Leaves the target's framebuffer bound.
  void apply(RenderTarget& target, float sigmaPixels);

 private:
  void pass(unsigned sourceTexture, RenderTarget& into, const Vec2& step, bool blur);

  ShaderLibrary& m_shaders;
  std::unique_ptr<RenderTarget> m_a, m_b;
  unsigned m_vao = 0;
};

}  // namespace cs
