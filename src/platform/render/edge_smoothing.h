#pragma once

#include <memory>

#include "platform/render/gl_program.h"
#include "platform/render/render_target.h"

namespace cs {

/// Smooths the stair-step edges of the 3D view, for drivers where multisampling costs too much
/// (a software rasteriser): where the brightness of the picture changes sharply, the pixel is
/// blended with the picture along the edge rather than across it. It runs at the view's own
/// resolution, before the view is stretched over the window, so that a view drawn at a fraction
/// of the window's size pays for its own pixels only. Renderer internal; the program is
/// compiled on first use.
class EdgeSmoothing {
 public:
  EdgeSmoothing() = default;
  ~EdgeSmoothing();
  EdgeSmoothing(const EdgeSmoothing&) = delete;
  EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;

  /// Draws the picture `texture` (`width` × `height` pixels) smoothed into a picture of its
  /// own, the same size, and returns that one's texture; returns `texture` itself when the
  /// program or the picture cannot be made. Leaves depth testing and culling on and no
  /// framebuffer bound.
  unsigned apply(unsigned texture, int width, int height);

 private:
  GlProgram m_program;
  bool m_tried = false;
  std::unique_ptr<RenderTarget> m_smoothed;
  unsigned m_vao = 0;
};

}  // namespace cs
