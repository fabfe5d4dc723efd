/*
 * Computes a procedural sky on the processor and keeps it in one float cube map. Each request
 * compares the frame's sky values with those of the last bake; on a difference, radiance() is
 * evaluated once per texel direction, the six faces are uploaded and the mip levels rebuilt.
 * radiance() itself holds no state, while baking and destruction call GL and need a current
 * context.
 */
#include "platform/render/environment_map.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/frame_uniforms.h"

namespace cs {
namespace {

// The fractional part of a large sine gives a repeatable pseudo-random value per lattice point, so
// the same sky bakes the same clouds. Subtracting the floor keeps negative products in 0..1 too.
float hash(float x, float y) {
  const float h = std::sin(x * 127.1f + y * 311.7f) * 43758.5453f;
  return h - std::floor(h);
}

/// Smooth value noise on a lattice, 0..1.
float noise(float x, float y) {
  const float ix = std::floor(x), iy = std::floor(y);
  float fx = x - ix, fy = y - iy;
  // Easing the fractions makes the slope zero at lattice points; without it the noise would crease
  // along cell borders.
  fx = fx * fx * (3.0f - 2.0f * fx);
  fy = fy * fy * (3.0f - 2.0f * fy);
  const float a = hash(ix, iy), b = hash(ix + 1.0f, iy);
  const float c = hash(ix, iy + 1.0f), d = hash(ix + 1.0f, iy + 1.0f);
  return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

float fbm(float x, float y) {
  return 0.55f * noise(x, y) + 0.3f * noise(2.1f * x, 2.1f * y) + 0.15f * noise(4.3f * x, 4.3f * y);
}

/// Direction through texel (i, j) of cube face `face`, in the GL face order +X -X +Y -Y +Z -Z.
Vec3 faceDirection(int face, int i, int j) {
  // The half texel aims at texel centres: with 32 texels, i = 0 gives s = -0.96875, not -1.
  const float s = 2.0f * (float(i) + 0.5f) / float(EnvironmentMap::kFaceSize) - 1.0f;
  const float t = 2.0f * (float(j) + 0.5f) / float(EnvironmentMap::kFaceSize) - 1.0f;
  Vec3 d;
  switch (face) {
    case 0:
      d = {1.0f, -t, -s};
      break;
    case 1:
      d = {-1.0f, -t, s};
      break;
    case 2:
      d = {s, 1.0f, t};
      break;
    case 3:
      d = {s, -1.0f, -t};
      break;
    case 4:
      d = {s, -t, 1.0f};
      break;
    default:
      d = {-s, -t, -1.0f};
      break;
  }
  return glm::normalize(d);
}

}  // namespace

EnvironmentMap::~EnvironmentMap() {
  if (m_texture) glDeleteTextures(1, &m_texture);
}

Vec3 EnvironmentMap::radiance(const FrameUniforms& u, const Vec3& d) {
  const Vec3 zenith(u.skyZenith), horizon(u.skyHorizon), ground(u.skyGround);
  const float azimuth = std::atan2(d.x, d.z);
  // Distant hills and tree lines: a darker band a few degrees over the horizon.
  const float ridge = 0.025f + 0.05f * fbm(azimuth * 2.5f + 7.0f, 0.5f);
  Vec3 c;
  if (d.y >= 0.0f) {
    c = glm::mix(horizon, zenith, std::sqrt(std::clamp(d.y, 0.0f, 1.0f)));
    // Soft clouds, flattened towards the horizon as a cloud deck is.
    const float k = 1.0f / (d.y + 0.12f);
    // Noise up to 0.5 leaves clear sky; 0.75 gives a cover of 0.55.
    const float cloud = std::clamp((fbm(d.x * k * 1.3f, d.z * k * 1.3f) - 0.5f) * 2.2f, 0.0f, 1.0f);
    const Vec3 cloudColor = glm::mix(horizon, Vec3(1.0f), 0.55f) * (0.85f + 0.3f * d.y);
    c = glm::mix(c, cloudColor, cloud * 0.55f * std::clamp(d.y * 6.0f, 0.0f, 1.0f));
    // Painted after the clouds so that the hills hide them.
    if (d.y < ridge) c = glm::mix(horizon, ground, 0.55f) * 0.8f;
  } else {
    c = glm::mix(horizon, ground, std::clamp(-d.y * 5.0f, 0.0f, 1.0f));
    // d.y is negative here, so the divisor stays above 0.05 and cannot reach zero.
    c *= 0.85f + 0.3f * noise(d.x / (0.05f - d.y) * 6.0f, d.z / (0.05f - d.y) * 6.0f);
  }
  // The sun's glow (the sharp highlight is the shader's own).
  const Vec3 sun = glm::normalize(Vec3(u.sunDir));
  const float toSun = std::max(glm::dot(d, sun), 0.0f);
  if (d.y > -0.02f)
    c += Vec3(u.sunColor) * (0.25f * std::pow(toSun, 24.0f) + 1.5f * std::pow(toSun, 400.0f));
  return c;
}

unsigned EnvironmentMap::texture(const FrameUniforms& u) {
  // Holds just what radiance() reads: the w components are left out, so a change in them alone
  // does not bake again.
  const std::vector<float> key = {u.skyZenith.x,  u.skyZenith.y,  u.skyZenith.z, u.skyHorizon.x,
                                  u.skyHorizon.y, u.skyHorizon.z, u.skyGround.x, u.skyGround.y,
                                  u.skyGround.z,  u.sunDir.x,     u.sunDir.y,    u.sunDir.z,
                                  u.sunColor.x,   u.sunColor.y,   u.sunColor.z};
  bool same = m_texture && key.size() == m_key.size();
  // Compared with the last bake rather than the last frame, so slow drift adds up until one value
  // has moved by 0.002 and triggers a bake.
  for (size_t i = 0; same && i < key.size(); ++i) same = std::abs(key[i] - m_key[i]) < 2e-3f;
  if (same) return m_texture;
  m_key = key;
  if (!m_texture) {
    glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_CUBE_MAP, m_texture);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
      glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
  }
  glBindTexture(GL_TEXTURE_CUBE_MAP, m_texture);
  std::vector<float> texels(size_t(kFaceSize * kFaceSize * 3));
  for (int face = 0; face < 6; ++face) {
    for (int j = 0; j < kFaceSize; ++j)
      for (int i = 0; i < kFaceSize; ++i) {
        const Vec3 c = radiance(u, faceDirection(face, i, j));
        float* t = &texels[size_t((j * kFaceSize + i) * 3)];
        t[0] = c.r;
        t[1] = c.g;
        t[2] = c.b;
      }
    glTexImage2D(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), 0, GL_RGB16F, kFaceSize, kFaceSize,
                 0, GL_RGB, GL_FLOAT, texels.data());
  }
  // Must follow the upload of all six faces, since the smaller levels are made from them.
  glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
  ++m_bakes;
  return m_texture;
}

}  // namespace cs
