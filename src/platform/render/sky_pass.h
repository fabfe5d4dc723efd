#pragma once

#include <memory>

#include "platform/render/environment_map.h"
#include "platform/render/shader_library.h"
#include "platform/render/texture_cache.h"

namespace cs {

struct Image;
struct FrameUniforms;

/// Draws the sky behind everything already drawn: a vertex-coloured dome, the sun's (or
/// moon's) glow as an additive sprite and, at night, stars as points. Renderer internal.
class SkyPass {
 public:
  SkyPass(ShaderLibrary& shaders, TextureCache& textures);
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  /// `u` holds this view's sky colours, sun and camera (already uploaded).
  void draw(const FrameUniforms& u, long frame);
  /// Binds the cube map of this sky that glossy paint reflects (baked again when the sky
  /// changed); call before drawing the surfaces.
  void bindEnvironment(const FrameUniforms& u);
  const EnvironmentMap& environment() const { return m_environment; }

 private:
  void build();

  ShaderLibrary& m_shaders;
  TextureCache& m_textures;
  std::shared_ptr<const Image> m_glow;
  EnvironmentMap m_environment;
  unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
  int m_domeIndices = 0;
  int m_spriteFirst = 0;  ///< first vertex of the sprite quad
  int m_starFirst = 0, m_starCount = 0;
};

}  // namespace cs
