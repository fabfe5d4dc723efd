#pragma once

#include <memory>

#include "platform/core/image.h"

namespace cs {

/// An off-screen picture (colour, optionally with a 24-bit depth buffer) that a camera can
/// render into and the renderer can blur or show. Creating and sizing one needs no window; the
/// GL objects are made on first use by the renderer and must be released (by destroying the
/// target) while the window still exists.
class RenderTarget {
 public:
  RenderTarget(int width, int height, bool depth = true);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool hasDepth() const { return m_depth; }
  float aspect() const { return m_height > 0 ? float(m_width) / float(m_height) : 1.0f; }
  /// New size in pixels (at least 1×1); the GL storage follows on next use.
  void resize(int width, int height);

  /// Renderer side: makes (or remakes after a resize) the GL objects; needs a current context.
  /// False when the driver refuses the framebuffer.
  bool ensure();
  unsigned framebuffer() const { return m_fbo; }
  unsigned colorTexture() const { return m_color; }

  /// The target's colour as a picture the UI can show (`TextureView`, bottom row first, so
  /// flipped): it holds no pixels, only the GPU handle, which is set once something has been
  /// drawn into the target; its `version` moves on with every drawing, so a cached UI redraws
  /// the region that shows it.
  std::shared_ptr<const Image> picture() const { return m_picture; }
  /// Renderer side: the target was drawn into this frame.
  void markDrawn();
  /// Frames drawn into the target since it was made.
  long drawCount() const { return m_drawCount; }

 private:
  void release();

  int m_width;
  int m_height;
  bool m_depth;
  unsigned m_fbo = 0, m_color = 0, m_depthBuffer = 0;
  int m_builtWidth = 0, m_builtHeight = 0;
  std::shared_ptr<Image> m_picture = std::make_shared<Image>();
  long m_drawCount = 0;
};

}  // namespace cs
