#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/render/shader_library.h"
#include "platform/render/texture_cache.h"
#include "platform/render/view_info.h"

namespace cs {

struct Image;
class LensFlare;

/// Draws lens flares as additive screen sprites after the scene. Occlusion is tested with an
/// asynchronous query per flare against the scene's depth; its answer is read a frame later
/// (never waiting on the GPU) and the flare fades towards it. Renderer internal.
class FlarePass {
 public:
  FlarePass(ShaderLibrary& shaders, TextureCache& textures)
      : m_shaders(shaders), m_textures(textures) {}
  ~FlarePass();
  FlarePass(const FlarePass&) = delete;
  FlarePass& operator=(const FlarePass&) = delete;

  /// `dt` is the real time since the last frame (fading runs while the game is paused too).
  void draw(const std::vector<LensFlare*>& flares, const ViewInfo& view, float dt, long frame);
  void setDefaultTexture(std::shared_ptr<const Image> image) { m_default = std::move(image); }
  /// Forgets flares that were destroyed.
  void collect();

 private:
  struct State {
    Ref<LensFlare> flare;
    unsigned query = 0;
    bool pending = false;
    float target = 1.0f;
  };
  struct Vertex {
    float position[2];
    float uv[2];
    float color[4];
  };
  void testOcclusion(State& state, const Vec3& world, const ViewInfo& view);
  void addSprite(const Vec2& centre, float size, const Vec4& color);

  ShaderLibrary& m_shaders;
  TextureCache& m_textures;
  std::shared_ptr<const Image> m_default;
  std::unordered_map<const LensFlare*, State> m_states;
  std::vector<Vertex> m_vertices;
  unsigned m_vao = 0, m_vbo = 0, m_pointVao = 0, m_pointVbo = 0;
};

}  // namespace cs
