#pragma once

#include <memory>
#include <vector>

#include "platform/render/shader_library.h"
#include "platform/render/texture_cache.h"
#include "platform/render/ui_damage.h"

namespace cs {

class RenderTarget;
struct UiDrawList;

/// Draws the UI's triangle list over the finished 3D picture: straight alpha blending, no
/// depth, one draw per batch with its texture and scissor. Renderer internal.
///
/// With caching on, the UI is kept as a picture of its own (premultiplied colour over
/// transparent) that is drawn again only where the list changed, then laid over the window
/// wherever there is any UI. On a software rasteriser a menu's stacked panels cost several
/// full-screen fills per frame; the cache pays them once and afterwards one copy.
class UiPass {
 public:
  UiPass(ShaderLibrary& shaders, TextureCache& textures);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  /// The list's coordinates (its window size) are stretched over `width` × `height` pixels of
  /// the window (framebuffer 0).
  void draw(const UiDrawList& list, int width, int height, long frame);

  /// Brings the cached picture up to date with `list` without laying it over the window, for a
  /// caller that blends it in itself (see `pictureTexture()`). False when caching is off, the
  /// list is empty or the picture cannot be made: then use `draw`.
  bool refresh(const UiDrawList& list, int width, int height, long frame);
  /// After a successful `refresh`: the picture (premultiplied colour over transparent, window
  /// sized) and the share of the window (0..1) that holds any UI.
  unsigned pictureTexture() const;
  float coverage() const { return m_coverage; }
  /// After a successful `refresh`: lays the picture over the window where there is UI.
  void composite(int width, int height);

  /// Keep the UI's picture between frames (the default) or draw the whole list every frame.
  void setCaching(bool on);
  bool caching() const { return m_caching; }
  /// Pixels of UI drawn again in the last frame (the whole list counts once per region).
  long redrawnPixels() const { return m_redrawnPixels; }

 private:
  void upload(const UiDrawList& list);
  void setBlendState();
  /// Draws the batches of `list` into the bound framebuffer; `region` limits the triangles to
  /// those touching it (and the scissor to it) unless null.
  void drawBatches(const UiDrawList& list, int width, int height, long frame,
                   const PixelRect* region);
  void refreshCache(const UiDrawList& list, int width, int height, long frame);
  static void restoreState();

  ShaderLibrary& m_shaders;
  TextureCache& m_textures;
  unsigned m_vao = 0, m_vbo = 0, m_ibo = 0;
  unsigned m_compositeVao = 0, m_compositeVbo = 0;
  bool m_caching = true;
  std::unique_ptr<RenderTarget> m_cache;
  UiDamage m_damage;
  std::vector<uint32_t> m_regionIndices;
  long m_redrawnPixels = 0;
  float m_coverage = 0.0f;
};

}  // namespace cs
