/*
 * Turns lamps into additive sprites laid out in pixels. draw() first probes and fades each flare
 * with colour and depth writes off, then gathers the visible ones into one vertex list, split into
 * runs by texture, and blends it over the picture. The per-flare state carries the query and its
 * last answer from frame to frame, and collect() drops it once the flare is gone. The scene's
 * depth must already be in the bound framebuffer when draw() is called.
 */
#include "platform/render/flare_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/render/lens_flare.h"

namespace cs {

namespace {

/// The occlusion probe sits this far in front of the lamp, so the lamp's own glass does not
/// hide it.
constexpr float kProbeLift = 0.25f;

}  // namespace

FlarePass::~FlarePass() {
  for (auto& [flare, state] : m_states)
    if (state.query) glDeleteQueries(1, &state.query);
  if (m_vao) glDeleteVertexArrays(1, &m_vao);
  if (m_vbo) glDeleteBuffers(1, &m_vbo);
  if (m_pointVao) glDeleteVertexArrays(1, &m_pointVao);
  if (m_pointVbo) glDeleteBuffers(1, &m_pointVbo);
}

// The map's raw pointer may outlive its flare, so it serves as a key only and the Ref inside the
// state tells whether the object still exists. The query is deleted before its entry is erased, as
// nothing else holds its name.
void FlarePass::collect() {
  for (auto it = m_states.begin(); it != m_states.end();) {
    if (!it->second.flare) {
      if (it->second.query) glDeleteQueries(1, &it->second.query);
      it = m_states.erase(it);
    } else {
      ++it;
    }
  }
}

// Keeps at most one query in flight per flare: until the answer arrives, the state keeps its
// previous target and no new probe is drawn. Relies on draw() having set the depth test and
// switched off the write masks.
void FlarePass::testOcclusion(State& state, const Vec3& world, const ViewInfo& view) {
  if (state.pending) {
    GLuint available = 0;
    glGetQueryObjectuiv(state.query, GL_QUERY_RESULT_AVAILABLE, &available);
    if (!available) return;  // ask again next frame; never stall the pipeline
    GLuint passed = 0;
    glGetQueryObjectuiv(state.query, GL_QUERY_RESULT, &passed);
    state.target = passed ? 1.0f : 0.0f;
    state.pending = false;
  }
  if (!state.query) glGenQueries(1, &state.query);
  const Vec3 toCamera = view.position - world;
  const float dist = glm::length(toCamera);
  // At 0.5 or nearer the probe stays on the lamp, which keeps the lift from carrying it past the
  // camera and avoids dividing by a zero distance.
  const Vec3 probe = dist > kProbeLift * 2.0f ? world + toCamera / dist * kProbeLift : world;
  // The depth program's light matrix is given the camera's, so the point is tested at the pixel
  // where the lamp appears.
  GlProgram& depth = m_shaders.depth;
  depth.use();
  depth.set("u_lightViewProj", view.viewProjection);
  depth.set("u_model", glm::translate(Mat4(1.0f), probe));
  glBindVertexArray(m_pointVao);
  glBeginQuery(GL_ANY_SAMPLES_PASSED, state.query);
  glDrawArrays(GL_POINTS, 0, 1);
  glEndQuery(GL_ANY_SAMPLES_PASSED);
  state.pending = true;
}

void FlarePass::addSprite(const Vec2& centre, float size, const Vec4& color) {
  const float h = size * 0.5f;
  const Vec2 corners[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
  const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order)
    m_vertices.push_back({{centre.x + corners[i].x, centre.y + corners[i].y},
                          {uvs[i][0], uvs[i][1]},
                          {color.r, color.g, color.b, color.a}});
}

void FlarePass::draw(const std::vector<LensFlare*>& flares, const ViewInfo& view, float dt,
                     long frame) {
  if (flares.empty()) return;
  if (!m_vao) {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    const auto stride = GLsizei(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(2);
    // Offsets follow Vertex: position fills bytes 0 to 7, uv 8 to 15, and colour starts at 16.
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(16));
    const float origin[3] = {0, 0, 0};
    glGenVertexArrays(1, &m_pointVao);
    glGenBuffers(1, &m_pointVbo);
    glBindVertexArray(m_pointVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_pointVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof origin, origin, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
  }

  // Occlusion probes: depth-tested against the scene, writing nothing.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  m_vertices.clear();
  struct Visible {
    LensFlare* flare;
    Vec2 pixel;
  };
  std::vector<Visible> visible;
  for (LensFlare* f : flares) {
    // A flare skipped here or by the two tests below keeps its visibility unchanged and resumes
    // fading from there.
    if (f->brightness <= 0.0f) continue;
    const Vec3 world = f->transform().position();
    const Vec4 clip = view.viewProjection * Vec4(world, 1.0f);
    // Rejects points behind or too near the camera before the divide by w, which would mirror
    // those behind into the picture.
    if (clip.w <= view.nearClip) continue;
    const Vec2 ndc = Vec2(clip) / clip.w;
    // The margin lets a glare reach in from just outside the picture. Beyond 1.0 the probe point
    // is clipped and passes no sample, so an occlusion-tested flare fades out there.
    if (std::abs(ndc.x) > 1.2f || std::abs(ndc.y) > 1.2f) continue;
    State& state = m_states[f];
    state.flare = f;
    if (f->occlusion)
      testOcclusion(state, world, view);
    else
      state.target = 1.0f;
    // The clamp lands on the target without overshooting: a fadeSpeed of 5 and a dt of 0.02 move
    // the visibility by at most 0.1. The step must not be negative.
    const float step = f->fadeSpeed * dt;
    f->m_visibility += std::clamp(state.target - f->m_visibility, -step, step);
    if (f->m_visibility > 0.0f)
      visible.push_back({f, Vec2((ndc.x * 0.5f + 0.5f) * float(view.width),
                                 (0.5f - ndc.y * 0.5f) * float(view.height))});
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  const Vec2 centre(float(view.width) * 0.5f, float(view.height) * 0.5f);
  struct Run {
    unsigned texture;
    std::size_t first, count;
  };
  std::vector<Run> runs;
  for (const Visible& v : visible) {
    const LensFlare& f = *v.flare;
    const unsigned texture = m_textures.get(f.texture ? f.texture : m_default, frame);
    // Only neighbours in the list share a run, so textures A, A, B, A make three draws.
    if (runs.empty() || runs.back().texture != texture)
      runs.push_back({texture, m_vertices.size(), 0});
    // Light grows linearly with brightness but size with its square root, up to 4: at a view
    // height of 1080, a size of 1 gives 108 pixels at brightness 1 and 216 from 4 upwards.
    const float strength = f.brightness * f.m_visibility;
    // Bright lamps grow, but slower than they brighten, so a glare never swallows the car.
    const float size = f.size * 0.1f * float(view.height) * std::sqrt(std::min(f.brightness, 4.0f));
    const Vec4 colour(f.color.r * strength, f.color.g * strength, f.color.b * strength, 1.0f);
    addSprite(v.pixel, size, colour);
    if (f.ghosts) {
      // Ghosts lie on the line through the picture's centre, where a factor of 1 would land: with
      // the centre at x = 960, a flare at 160 puts them at 640, 1200 and 1600.
      const Vec2 axis = centre - v.pixel;
      const float ghosts[3][2] = {{0.6f, 0.25f}, {1.3f, 0.4f}, {1.8f, 0.15f}};
      for (const auto& g : ghosts)
        addSprite(v.pixel + axis * g[0], size * g[1], colour * Vec4(0.12f, 0.14f, 0.2f, 1.0f));
    }
    runs.back().count = m_vertices.size() - runs.back().first;
  }
  if (!m_vertices.empty()) {
    // The queries have already decided occlusion, so nearby geometry must not cut into the
    // sprites.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    GlProgram& program = m_shaders.flare;
    program.use();
    program.set("u_screen", Vec2(float(view.width), float(view.height)));
    glActiveTexture(GL_TEXTURE0 + kUnitMain);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_vertices.size() * sizeof(Vertex)), m_vertices.data(),
                 GL_STREAM_DRAW);
    for (const Run& run : runs) {
      glBindTexture(GL_TEXTURE_2D, run.texture);
      glDrawArrays(GL_TRIANGLES, GLint(run.first), GLsizei(run.count));
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
  }
  // Restored outside the branch because the probes change both settings even when no sprite is
  // drawn.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
}

}  // namespace cs
