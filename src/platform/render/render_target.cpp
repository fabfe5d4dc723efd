/*
 * Keeps the requested size apart from the size the GL objects were built at. `resize` changes only
 * the former; `ensure` compares the two and rebuilds on a difference, so it must run before
 * drawing after a resize. `markDrawn` then publishes the colour texture through the shared
 * picture, and `release` withdraws it.
 */
#include "platform/render/render_target.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace cs {

RenderTarget::RenderTarget(int width, int height, bool depth)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_depth(depth) {
  m_picture->width = m_width;
  m_picture->height = m_height;
}

RenderTarget::~RenderTarget() {
  release();
}

void RenderTarget::resize(int width, int height) {
  m_width = std::max(width, 1);
  m_height = std::max(height, 1);
  m_picture->width = m_width;
  m_picture->height = m_height;
}

void RenderTarget::markDrawn() {
  // The handle is set only here, so after a rebuild the picture stays empty until something is
  // drawn.
  m_picture->gpuTexture = m_color;
  ++m_picture->version;
  ++m_drawCount;
}

bool RenderTarget::ensure() {
  if (m_fbo && m_builtWidth == m_width && m_builtHeight == m_height) return true;
  release();
  glGenTextures(1, &m_color);
  glBindTexture(GL_TEXTURE_2D, m_color);
  // Blue first, the window's own channel order: the driver stores the texture that way, so
  // copying the picture into the window needs no swizzle.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
               nullptr);
  // The default minifying filter expects mipmaps, which this texture lacks; sampling it would fail
  // without this.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &m_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_color, 0);
  if (m_depth) {
    glGenRenderbuffers(1, &m_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_width, m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthBuffer);
  }
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Clears `m_fbo` too, so the next `ensure` tries again.
    release();
    return false;
  }
  m_builtWidth = m_width;
  m_builtHeight = m_height;
  return true;
}

void RenderTarget::release() {
  // A target that was never built skips these calls, so it can be destroyed without a GL context.
  if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
  if (m_color) glDeleteTextures(1, &m_color);
  if (m_depthBuffer) glDeleteRenderbuffers(1, &m_depthBuffer);
  m_fbo = m_color = m_depthBuffer = 0;
  // Whoever still shows the picture sees nothing rather than a freed texture.
  if (m_picture->gpuTexture) {
    m_picture->gpuTexture = 0;
    ++m_picture->version;
  }
  m_builtWidth = m_builtHeight = 0;
}

}  // namespace cs
