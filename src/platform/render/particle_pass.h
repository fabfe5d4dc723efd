#pragma once

#include <memory>
#include <vector>

#include "platform/render/shader_library.h"
#include "platform/render/texture_cache.h"
#include "platform/render/view_info.h"

namespace cs {

struct Image;
class ParticleSystem;

/// Draws particle systems as camera-facing (or velocity-stretched) quads built on the CPU each
/// frame: covering ones back to front, then the additive ones. Renderer internal.
class ParticlePass {
 public:
  ParticlePass(ShaderLibrary& shaders, TextureCache& textures)
      : m_shaders(shaders), m_textures(textures) {}
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  /// `light` is the display-space brightness on smoke and dust; `fogDisplay` the fog colour
  /// as it appears on screen.
  void draw(const std::vector<ParticleSystem*>& systems, const ViewInfo& view, const Vec3& light,
            const Vec3& fogDisplay, long frame);
  void setDefaultTexture(std::shared_ptr<const Image> image) { m_default = std::move(image); }
  int particlesDrawn() const { return m_drawn; }

 private:
  struct Vertex {
    float position[3];
    float uv[2];
    float color[4];
  };
  void buildQuads(const ParticleSystem& system, const ViewInfo& view);
  void ensureBuffers(std::size_t quads);

  ShaderLibrary& m_shaders;
  TextureCache& m_textures;
  std::shared_ptr<const Image> m_default;
  std::vector<Vertex> m_vertices;
  unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
  std::size_t m_quadCapacity = 0;
  int m_drawn = 0;
};

}  // namespace cs
