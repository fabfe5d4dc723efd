#include "platform/render/gaussian_blur.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace cs {

namespace {

/// Standard deviation of the nine-tap kernel, in taps.
constexpr float kKernelSigma = 1.414f;
constexpr int kMaxPasses = 6;

}  // namespace

GaussianBlur::~GaussianBlur() {
  if (m_vao) glDeleteVertexArrays(1, &m_vao);
}

void GaussianBlur::pass(unsigned sourceTexture, RenderTarget& into, const Vec2& step, bool blur) {
  glBindFramebuffer(GL_FRAMEBUFFER, into.framebuffer());
  glViewport(0, 0, into.width(), into.height());
  GlProgram& program = blur ? m_shaders.blur : m_shaders.blit;
  program.use();
  if (blur)
    program.set("u_step", step);
  else
    program.set("u_tint", Vec4(1.0f));
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  glBindTexture(GL_TEXTURE_2D, sourceTexture);
  glBindVertexArray(m_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GaussianBlur::apply(RenderTarget& target, float sigmaPixels) {
  if (sigmaPixels <= 0.0f || !target.ensure()) return;
  if (!m_vao) glGenVertexArrays(1, &m_vao);
  const int w = std::max(target.width() / 2, 1), h = std::max(target.height() / 2, 1);
  if (!m_a) {
    m_a = std::make_unique<RenderTarget>(w, h, false);
    m_b = std::make_unique<RenderTarget>(w, h, false);
  }
  m_a->resize(w, h);
  m_b->resize(w, h);
  if (!m_a->ensure() || !m_b->ensure()) return;

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  // Variances add up over passes: n passes of tap spacing s give sigma = sqrt(n) · s · 1.41
  // half-resolution texels. Spacing above ~1.5 texels starts to show the taps, so a wider
  // blur takes more passes.
  const float sigmaHalf = sigmaPixels * 0.5f;
  int passes = 1;
  while (passes < kMaxPasses && sigmaHalf / (std::sqrt(float(passes)) * kKernelSigma) > 1.5f)
    ++passes;
  const float spacing = sigmaHalf / (std::sqrt(float(passes)) * kKernelSigma);
  pass(target.colorTexture(), *m_a, Vec2(0.0f), false);
  for (int i = 0; i < passes; ++i) {
    pass(m_a->colorTexture(), *m_b, Vec2(spacing / float(w), 0.0f), true);
    pass(m_b->colorTexture(), *m_a, Vec2(0.0f, spacing / float(h)), true);
  }
  pass(m_a->colorTexture(), target, Vec2(0.0f), false);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
}

}  // namespace cs
