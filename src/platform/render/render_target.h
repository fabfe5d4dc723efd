#pragma once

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

 private:
  void release();

  int m_width;
  int m_height;
  bool m_depth;
  unsigned m_fbo = 0, m_color = 0, m_depthBuffer = 0;
  int m_builtWidth = 0, m_builtHeight = 0;
};

}  // namespace cs
