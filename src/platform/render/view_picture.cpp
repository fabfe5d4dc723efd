/*
 * Manages the off-screen picture for the cameras: a plain render target and, when multisampling is
 * granted, a multisampled canvas in front of it. Preparing settles the sample count and canvas
 * first, because that decides whether the plain target needs depth. The cameras then draw, and
 * resolving copies the canvas colour into the plain target.
 */
#include "platform/render/view_picture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace cs {

ViewPicture::~ViewPicture() {
  releaseCanvas();
}

bool ViewPicture::prepare(int width, int height, int samples) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // Requests of 1 or less all become 0, so switching between them does not count as a new request.
  samples = samples > 1 ? samples : 0;
  if (samples != m_requested) {
    // A new request: find out once what the driver grants, from its most allowed downwards.
    m_requested = samples;
    m_granted = 0;
    releaseCanvas();
    if (samples > 1) {
      GLint most = 0;
      glGetIntegerv(GL_MAX_SAMPLES, &most);
      // Halves after each refusal: a request for 8 with a driver limit of 6 tries 6, then 3, and
      // stops at 1.
      for (int n = std::min(samples, int(most)); n > 1 && !m_granted; n /= 2)
        if (buildCanvas(width, height, n)) m_granted = n;
      if (!m_granted)
        Log::warning("renderer: the driver refuses " + std::to_string(samples) +
                     " samples per pixel; the view is drawn without multisampling");
    }
  } else if (m_granted && (width != m_builtWidth || height != m_builtHeight)) {
    releaseCanvas();
    // A failed rebuild turns multisampling off until a different count is requested.
    if (!buildCanvas(width, height, m_granted)) m_granted = 0;
  }
  // The plain picture needs its own depth buffer only when the cameras draw into it.
  const bool plainDepth = m_canvas == 0;
  if (!m_plain || m_plain->hasDepth() != plainDepth)
    m_plain = std::make_unique<RenderTarget>(width, height, plainDepth);
  m_plain->resize(width, height);
  if (m_plain->ensure()) return true;
  // The granted count is kept while the built size drops to 0, so the next call sees a size
  // mismatch and builds the canvas again.
  releaseCanvas();
  return false;
}

void ViewPicture::resolve() {
  if (!m_canvas) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m_canvas);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_plain->framebuffer());
  // Source and destination have equal sizes, as a multisample resolve must not scale. Depth is not
  // copied.
  glBlitFramebuffer(0, 0, m_builtWidth, m_builtHeight, 0, 0, m_builtWidth, m_builtHeight,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool ViewPicture::buildCanvas(int width, int height, int samples) {
  // Drains older errors, so the check below reports only failures of this build.
  while (glGetError() != GL_NO_ERROR) {
  }
  glGenRenderbuffers(1, &m_canvasColor);
  glBindRenderbuffer(GL_RENDERBUFFER, m_canvasColor);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glGenRenderbuffers(1, &m_canvasDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, m_canvasDepth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glGenFramebuffers(1, &m_canvas);
  glBindFramebuffer(GL_FRAMEBUFFER, m_canvas);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_canvasColor);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_canvasDepth);
  // Out of memory or a count the format does not take shows as an error or an incomplete
  // framebuffer.
  const bool complete = glGetError() == GL_NO_ERROR &&
                        glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Frees whatever was created before the failure and zeroes the names, so drawing falls back to
    // the plain picture.
    releaseCanvas();
    return false;
  }
  m_builtWidth = width;
  m_builtHeight = height;
  m_builtSamples = samples;
  return true;
}

void ViewPicture::releaseCanvas() {
  if (m_canvas) glDeleteFramebuffers(1, &m_canvas);
  if (m_canvasColor) glDeleteRenderbuffers(1, &m_canvasColor);
  if (m_canvasDepth) glDeleteRenderbuffers(1, &m_canvasDepth);
  m_canvas = m_canvasColor = m_canvasDepth = 0;
  m_builtWidth = m_builtHeight = m_builtSamples = 0;
}

}  // namespace cs
