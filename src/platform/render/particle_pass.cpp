/*
 * Turns the live particles of each system into quads in world space and draws them with one call
 * per system. `draw` orders the systems, then for each one `buildQuads` refills the shared
 * `m_vertices`, `ensureBuffers` makes room in the index buffer, and the vertices are uploaded. The
 * systems share one vertex array and its buffers. Drawing and destruction both make GL calls, so
 * the context has to be current for them.
 */
#include "platform/render/particle_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"

namespace cs {

ParticlePass::~ParticlePass() {
  if (m_vao) glDeleteVertexArrays(1, &m_vao);
  if (m_vbo) glDeleteBuffers(1, &m_vbo);
  if (m_ibo) glDeleteBuffers(1, &m_ibo);
}

void ParticlePass::ensureBuffers(std::size_t quads) {
  // The GL objects are made at the first draw that has quads, so constructing the pass needs no
  // context.
  if (!m_vao) {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // A vertex is 36 bytes: the position fills the first 12, the uv the next 8 up to byte 20, and
    // the colour the rest. A change to `Vertex` has to be matched in these offsets.
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(20));
  }
  // The element buffer binding is part of the vertex array's state, so the array must be bound
  // before the indices are attached. It also stays bound for the draw call.
  glBindVertexArray(m_vao);
  if (quads > m_quadCapacity) {
    // The index pattern does not depend on the particles, so it is rewritten only on growth. A
    // first request for 10 quads makes room for 64, and a later one for 65 makes room for 192.
    m_quadCapacity = std::max(quads, m_quadCapacity * 2 + 64);
    std::vector<uint32_t> indices;
    indices.reserve(m_quadCapacity * 6);
    for (uint32_t q = 0; q < m_quadCapacity; ++q)
      indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
}

void ParticlePass::buildQuads(const ParticleSystem& system, const ViewInfo& view) {
  const ParticleSettings& s = system.settings;
  const Mat4 toWorld = s.worldSpace ? Mat4(1.0f) : system.transform().localToWorld();
  const Color tint = system.material ? system.material->color() : Color::white();
  // Back to front inside the system; systems themselves are sorted by the caller.
  std::vector<std::pair<float, const Particle*>> order;
  order.reserve(system.particles().size());
  for (const Particle& p : system.particles()) {
    const Vec3 w = Vec3(toWorld * Vec4(p.position, 1.0f));
    order.emplace_back(glm::dot(w - view.position, view.forward), &p);
  }
  // Added light sums to the same result in any order, so additive systems skip the sort.
  if (!s.additive)
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [depth, p] : order) {
    // Depth is measured along the view direction, so this also drops particles behind the camera.
    // It can leave a system without any quads, which `draw` checks for.
    if (depth < view.nearClip) continue;
    const Vec3 centre = Vec3(toWorld * Vec4(p->position, 1.0f));
    const float half = p->size * 0.5f;
    Vec3 axisA, axisB;
    // A w of 0 keeps the object's translation out of the velocity.
    const Vec3 velocity = s.worldSpace ? p->velocity : Vec3(toWorld * Vec4(p->velocity, 0.0f));
    // At 10 m/s, a stretch of 0.04 and a size of 0.1, the half axis is 0.2 + 0.05, so the streak
    // is 0.5 metres long. Slower than the threshold there is no dependable direction, and the
    // particle is drawn as a plain billboard.
    if (s.velocityStretch > 0.0f && glm::length(velocity) > 1e-3f) {
      // A streak along the motion, as wide as the particle, turned to face the camera.
      axisA = velocity * (s.velocityStretch * 0.5f) + glm::normalize(velocity) * half;
      const Vec3 side =
          glm::cross(glm::normalize(velocity), glm::normalize(centre - view.position));
      // A particle flying straight along the line of sight has no sideways direction of its own,
      // so the camera's right axis stands in.
      axisB = (glm::length(side) > 1e-4f ? glm::normalize(side) : view.right) * half;
    } else {
      const float a = p->rotation * kDegToRad, c = std::cos(a), sn = std::sin(a);
      axisA = (view.right * c + view.up * sn) * half;
      axisB = (view.up * c - view.right * sn) * half;
    }
    const Color col{p->color.r * tint.r, p->color.g * tint.g, p->color.b * tint.b,
                    p->color.a * tint.a};
    const Vec3 corners[4] = {centre - axisA - axisB, centre + axisA - axisB, centre + axisA + axisB,
                             centre - axisA + axisB};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
      m_vertices.push_back({{corners[i].x, corners[i].y, corners[i].z},
                            {uvs[i][0], uvs[i][1]},
                            {col.r, col.g, col.b, col.a}});
  }
}

void ParticlePass::draw(const std::vector<ParticleSystem*>& systems, const ViewInfo& view,
                        const Vec3& light, const Vec3& fogDisplay, long frame) {
  // Reset before the early return, so that a frame without particles reports 0.
  m_drawn = 0;
  std::vector<std::pair<float, const ParticleSystem*>> sorted;
  for (const ParticleSystem* s : systems)
    if (s->particleCount() > 0)
      sorted.emplace_back(glm::dot(s->transform().position() - view.position, view.forward), s);
  if (sorted.empty()) return;
  // Covering systems far to near, then every additive one (order does not matter for those).
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    // This comparison comes before depth, which keeps the two kinds in separate groups however
    // near or far they are.
    if (a.second->settings.additive != b.second->settings.additive)
      return !a.second->settings.additive;
    return a.first > b.first;
  });

  GlProgram& program = m_shaders.particle;
  program.use();
  program.set("u_light", light);
  program.set("u_fogDisplay", fogDisplay);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Particles are still tested against the depth already drawn, but do not write their own, so a
  // near quad's transparent parts cannot hide what is drawn after it.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  for (const auto& [depth, system] : sorted) {
    m_vertices.clear();
    buildQuads(*system, view);
    if (m_vertices.empty()) continue;
    const std::size_t quads = m_vertices.size() / 4;
    ensureBuffers(quads);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // Each system gets a fresh data store, so the driver need not wait for the previous draw to
    // finish reading the old one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    const bool additive = system->settings.additive;
    program.set("u_additive", additive ? 1 : 0);
    if (additive)
      glBlendFunc(GL_ONE, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    std::shared_ptr<const Image> tex =
        system->material ? system->material->getTexture(Material::kMainTex) : nullptr;
    glBindTexture(GL_TEXTURE_2D, m_textures.get(tex ? tex : m_default, frame));
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    m_drawn += int(quads);
  }
  // These are fixed values, not the state found on entry. The depth function, blend function,
  // program and vertex array stay as this pass left them.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
}

}  // namespace cs
