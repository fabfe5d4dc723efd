/*
 * Builds a single vertex buffer holding a dome, a sprite quad and star points, then draws the sky
 * from it in three modes of one shader program. The geometry is made on the first draw and kept;
 * the offsets and counts noted while building tell each later draw call which part of the buffer
 * to read. Drawing relies on the depth the scene has already written, so it comes after the opaque
 * surfaces, while the environment cube map is bound before them.
 */
#include "platform/render/sky_pass.h"

#include <epoxy/gl.h>

#include <cmath>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/render/frame_uniforms.h"
#include "platform/render/procedural_textures.h"

namespace cs {

namespace {

// Interleaved and tightly packed at 20 bytes; `uv` starts at byte 12, the offset that build()
// gives to attribute 2.
struct SkyVertex {
  float dir[3];
  float uv[2];
};

// Ring elevations in degrees: dense near the horizon where the gradient bends most.
constexpr float kRings[] = {-90, -30, -10, -3, 0, 2, 5, 9, 15, 24, 36, 52, 70, 90};
constexpr int kSegments = 32;
constexpr int kStars = 700;

}  // namespace

// The pass holds the glow image for its whole life, so the image's shared entry in the texture
// cache does not expire between draws.
SkyPass::SkyPass(ShaderLibrary& shaders, TextureCache& textures)
    : m_shaders(shaders),
      m_textures(textures),
      m_glow(std::make_shared<Image>(textures::softDot(64))) {}

SkyPass::~SkyPass() {
  if (m_vao) glDeleteVertexArrays(1, &m_vao);
  if (m_vbo) glDeleteBuffers(1, &m_vbo);
  if (m_ibo) glDeleteBuffers(1, &m_ibo);
}

void SkyPass::build() {
  std::vector<SkyVertex> vertices;
  std::vector<uint32_t> indices;
  const int rings = int(sizeof kRings / sizeof kRings[0]);
  for (int r = 0; r < rings; ++r) {
    const float e = kRings[r] * kDegToRad;
    // The last column repeats the first at 360 degrees, so the index arithmetic below needs no
    // wrap: 14 rings of 33 vertices make 462.
    for (int s = 0; s <= kSegments; ++s) {
      const float a = float(s) / float(kSegments) * 2.0f * kPi;
      vertices.push_back(
          {{std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)}, {0, 0}});
    }
  }
  for (int r = 0; r + 1 < rings; ++r) {
    for (int s = 0; s < kSegments; ++s) {
      // `b` is the vertex one ring above `a`. For r = 0 and s = 0 they are 0 and 33, giving the
      // triangles (0, 33, 1) and (1, 33, 34).
      const auto a = uint32_t(r * (kSegments + 1) + s), b = a + uint32_t(kSegments + 1);
      indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  m_domeIndices = int(indices.size());
  m_spriteFirst = int(vertices.size());
  for (const auto& uv : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 0), Vec2(1, 1), Vec2(0, 1)})
    vertices.push_back({{0, 1, 0}, {uv.x, uv.y}});
  // Stars: fixed directions over the upper dome, the same every night.
  Random random(20240611);
  m_starFirst = int(vertices.size());
  for (int i = 0; i < kStars; ++i) {
    Vec3 d = random.insideUnitSphere();
    // Folding y upwards and lifting it puts each star above the horizon, and also keeps the vector
    // from being zero when it is normalized.
    d.y = std::abs(d.y) + 0.05f;
    d = glm::normalize(d);
    vertices.push_back({{d.x, d.y, d.z}, {0, 0}});
  }
  m_starCount = kStars;

  glGenVertexArrays(1, &m_vao);
  glGenBuffers(1, &m_vbo);
  glGenBuffers(1, &m_ibo);
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(SkyVertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound first; draw() then binds only the
  // vertex array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkyVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(SkyVertex), reinterpret_cast<void*>(12));
}

void SkyPass::bindEnvironment(const FrameUniforms& u) {
  glActiveTexture(GL_TEXTURE0 + kUnitEnvironment);
  glBindTexture(GL_TEXTURE_CUBE_MAP, m_environment.texture(u));
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
}

void SkyPass::draw(const FrameUniforms& u, long frame) {
  if (!m_vao) build();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);  // only where nothing was drawn (depth still at the far plane)
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  GlProgram& program = m_shaders.sky;
  program.use();
  program.set("u_mode", 0);
  program.set("u_textured", 0);
  glBindVertexArray(m_vao);
  glDrawElements(GL_TRIANGLES, m_domeIndices, GL_UNSIGNED_INT, nullptr);

  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  const Vec3 sun(u.sunDisc);
  if (u.sunDisc.w > 0.0f) {
    // The glow is sized and coloured from the light; it is kept dim enough to leave the
    // gradient readable around it.
    const Vec3 c = glm::min(Vec3(u.sunColor) * 0.45f, Vec3(1.0f));
    // Select the unit before asking the cache, because an upload binds the texture to whichever
    // unit is active.
    glActiveTexture(GL_TEXTURE0 + kUnitMain);
    glBindTexture(GL_TEXTURE_2D, m_textures.get(m_glow, frame));
    program.set("u_mode", 1);
    program.set("u_textured", 1);
    program.set("u_sprite", Vec4(sun, 0.09f));
    // A wide dim halo first, then a small bright core. A light channel of 1.0 gives c = 0.45, so
    // 0.27 in the halo and, capped, 1.0 in the core.
    program.set("u_spriteColor", Vec4(c * 0.6f, 1.0f));
    glDrawArrays(GL_TRIANGLES, m_spriteFirst, 6);
    program.set("u_sprite", Vec4(sun, 0.012f));
    program.set("u_spriteColor", Vec4(glm::min(c * 3.0f, Vec3(1.0f)), 1.0f));
    glDrawArrays(GL_TRIANGLES, m_spriteFirst, 6);
    program.set("u_textured", 0);
  }
  const float night = u.skyZenith.w;
  if (night > 0.0f) {
    program.set("u_mode", 2);
    program.set("u_spriteColor", Vec4(Vec3(0.55f * night), 1.0f));
    glDrawArrays(GL_POINTS, m_starFirst, m_starCount);
  }
  // Sets fixed values rather than those found on entry. Depth writes must come back on, or a later
  // depth clear would have no effect.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
}

}  // namespace cs
