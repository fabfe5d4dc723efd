#pragma once

#include <memory>

#include "platform/render/render_target.h"

namespace cs {

/// The picture the window's cameras draw into before it is copied or stretched over the window.
/// With multisampling the cameras draw into a multisampled canvas (colour and depth
/// renderbuffers) that `resolve` averages into the plain picture; without it they draw into the
/// plain picture directly. Renderer internal; needs a current GL context.
class ViewPicture {
 public:
  ViewPicture() = default;
  ~ViewPicture();
  ViewPicture(const ViewPicture&) = delete;
  ViewPicture& operator=(const ViewPicture&) = delete;

  /// Sizes the picture (pixels) and asks for `samples` per pixel (≤ 1: none). More samples than
  /// the driver's most are capped to it; when the driver refuses a count, fewer are tried and
  /// at last none (logged once per requested count). False when not even the plain picture can
  /// be made.
  bool prepare(int width, int height, int samples);
  /// Where the cameras draw this frame (valid after a successful `prepare`).
  unsigned drawFramebuffer() const { return m_canvas ? m_canvas : m_plain->framebuffer(); }
  /// After the cameras drew: averages the canvas's samples into the plain picture.
  void resolve();
  /// The plain (resolved) picture.
  RenderTarget& picture() { return *m_plain; }
  /// Samples per pixel drawn with now; 0 without multisampling.
  int samples() const { return m_canvas ? m_builtSamples : 0; }

 private:
  bool buildCanvas(int width, int height, int samples);
  void releaseCanvas();

  std::unique_ptr<RenderTarget> m_plain;
  unsigned m_canvas = 0, m_canvasColor = 0, m_canvasDepth = 0;
  int m_builtWidth = 0, m_builtHeight = 0, m_builtSamples = 0;
  int m_requested = 0;  ///< the count last asked for
  int m_granted = 0;    ///< what the driver took of it (0 none), tried once per request
};

}  // namespace cs
