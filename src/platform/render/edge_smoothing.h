#pragma once

#include "platform/render/gl_program.h"

namespace cs {

/// Smooths the stair-step edges of the 3D view while it is stretched over the window, for
/// drivers where multisampling costs too much (a software rasteriser): where the brightness of
/// the picture changes sharply, the pixel is blended with the picture along the edge rather
/// than across it. Replaces the plain stretch program; the caller draws the full-window quad.
/// Renderer internal; the programs are compiled on first use.
class EdgeSmoothing {
 public:
  /// Binds the smoothing stretch of the picture on the main texture unit, `sourceWidth` ×
  /// `sourceHeight` pixels; `withUi` also lays the window-sized, premultiplied UI picture on
  /// the overlay unit over it. False when the program does not compile (then nothing is bound
  /// and the caller copies plainly).
  bool use(bool withUi, int sourceWidth, int sourceHeight);

 private:
  bool build(GlProgram& program, bool withUi);

  GlProgram m_stretch, m_present;
  bool m_tried[2] = {false, false};
};

}  // namespace cs
