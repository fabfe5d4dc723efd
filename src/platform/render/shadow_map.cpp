#include "platform/render/shadow_map.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace cs {

namespace {

/// How far behind the fitted slice (towards the sun) casters are still caught, metres.
constexpr float kCasterReach = 80.0f;

}  // namespace

ShadowMap::~ShadowMap() {
  if (m_fbo) glDeleteFramebuffers(1, &m_fbo);
  if (m_texture) glDeleteTextures(1, &m_texture);
}

bool ShadowMap::configure(int resolution, int cascades, bool filtered) {
  cascades = std::clamp(cascades, 1, 2);
  if (!m_texture || resolution != m_resolution || cascades != m_cascades) {
    if (!m_texture) glGenTextures(1, &m_texture);
    if (!m_fbo) glGenFramebuffers(1, &m_fbo);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution * cascades, resolution, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // Lookups outside the map read the border: the far plane, so "lit".
    const float border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) return false;
    m_resolution = resolution;
    m_cascades = cascades;
  }
  glBindTexture(GL_TEXTURE_2D, m_texture);
  const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  return true;
}

Mat4 ShadowMap::fit(int index, const Mat4& cameraView, float fovDegrees, float aspect,
                    float nearDist, float farDist, const Vec3& toLight) {
  // Corners of the view slice in world space.
  const Mat4 slice = glm::perspective(fovDegrees * kDegToRad, aspect, nearDist, farDist);
  const Mat4 inv = glm::inverse(slice * cameraView);
  Vec3 corners[8];
  Vec3 centre(0.0f);
  for (int i = 0; i < 8; ++i) {
    const Vec4 p =
        inv * Vec4((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
    corners[i] = Vec3(p) / p.w;
    centre += corners[i] / 8.0f;
  }
  // A sphere around the slice keeps the map's size constant while the camera turns, and
  // snapping its centre to whole texels keeps the shadow edges from crawling as it moves.
  float radius = 0.0f;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
  radius = std::ceil(radius * 16.0f) / 16.0f;
  const Vec3 up = std::abs(toLight.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 lightView = glm::lookAt(Vec3(0.0f), -toLight, up);
  Vec3 lc = Vec3(lightView * Vec4(centre, 1.0f));
  const float texel = 2.0f * radius / float(std::max(m_resolution, 1));
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  // In light view space the camera slice spans z in lc.z ± radius (looking down -z).
  const Mat4 proj = glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius,
                               -lc.z - radius - kCasterReach, -lc.z + radius);
  const Mat4 viewProj = proj * lightView;
  const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
  m_textureMatrix[index] = bias * viewProj;
  return viewProj;
}

void ShadowMap::begin() {
  glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
  glViewport(0, 0, m_resolution * m_cascades, m_resolution);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::selectCascade(int index) {
  glViewport(index * m_resolution, 0, m_resolution, m_resolution);
}

}  // namespace cs
