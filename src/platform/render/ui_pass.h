#pragma once

#include "platform/render/shader_library.h"
#include "platform/render/texture_cache.h"

namespace cs {

struct UiDrawList;

/// Draws the UI's triangle list over the finished 3D picture: straight alpha blending, no
/// depth, one draw per batch with its texture and scissor. Renderer internal.
class UiPass {
 public:
  UiPass(ShaderLibrary& shaders, TextureCache& textures)
      : m_shaders(shaders), m_textures(textures) {}
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  /// The list's coordinates (its window size) are stretched over `width` × `height` pixels.
  void draw(const UiDrawList& list, int width, int height, long frame);

 private:
  ShaderLibrary& m_shaders;
  TextureCache& m_textures;
  unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
};

}  // namespace cs
