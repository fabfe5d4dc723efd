/*
 * Draws a UI triangle list with OpenGL, either straight into the window or through a cached
 * picture that is repaired only in damaged regions. The draw call first tries the cached route:
 * the list is compared with the last one, each damaged region is cleared and redrawn in the cache,
 * and the covered tiles are then blended over the window. When that route is unavailable, the
 * whole list goes directly to framebuffer 0. Both routes share the vertex upload, the blend state
 * and the batch loop. The damage tracker's triangles and coverage describe the list of its last
 * update, so that update must come before they are used.
 */
#include "platform/render/ui_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/render/render_target.h"
#include "platform/ui/ui_draw_list.h"

namespace cs {

namespace {

// The caller must have bound both the vertex array and the vertex buffer, because each pointer
// call records the buffer bound at that moment in the current vertex array.
void bindVertexLayout() {
  const auto stride = GLsizei(sizeof(UiVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(UiVertex, color)));
}

/// GL counts scissor rows up from the bottom; our rectangles count down from the top.
void scissor(const PixelRect& r, int height) {
  // The bottom edge y1 becomes GL's origin: rows 10 to 30 of a 100-pixel-high target give y = 100
  // - 30 = 70 and height 20. Negative sizes are clamped to 0 because GL rejects them with an
  // error.
  glScissor(r.x0, height - r.y1, std::max(r.x1 - r.x0, 0), std::max(r.y1 - r.y0, 0));
}

}  // namespace

UiPass::UiPass(ShaderLibrary& shaders, TextureCache& textures)
    : m_shaders(shaders), m_textures(textures) {}

// A zero name means the object was never created. The destructor is defined here, where
// RenderTarget is a complete type, since the header only forward-declares it and unique_ptr must
// be able to delete it.
UiPass::~UiPass() {
  if (m_vao) glDeleteVertexArrays(1, &m_vao);
  if (m_vbo) glDeleteBuffers(1, &m_vbo);
  if (m_ibo) glDeleteBuffers(1, &m_ibo);
  if (m_compositeVao) glDeleteVertexArrays(1, &m_compositeVao);
  if (m_compositeVbo) glDeleteBuffers(1, &m_compositeVbo);
}

void UiPass::setCaching(bool on) {
  m_caching = on;
  if (!on) m_cache.reset();
  // A new cache starts without the old picture, so an unchanged list must still count as fully
  // damaged on the next update.
  m_damage.invalidate();
}

// Attribute pointers are recorded once. Later calls only replace the storage behind the same
// buffer name, so the layout stays valid. The vertex array is left bound for the caller's index
// buffer.
void UiPass::upload(const UiDrawList& list) {
  if (!m_vao) {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    bindVertexLayout();
  }
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
}

void UiPass::setBlendState() {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Straight-alpha colour; alpha accumulates coverage, so a picture drawn over transparent
  // ends up holding premultiplied colour.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void UiPass::restoreState() {
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

void UiPass::draw(const UiDrawList& list, int width, int height, long frame) {
  // A successful refresh has already brought the cache up to date, so only the blend over the
  // window remains.
  if (refresh(list, width, height, frame)) {
    composite(width, height);
    return;
  }
  if (list.batches.empty() || list.vertices.empty() || list.indices.empty()) return;
  upload(list);
  setBlendState();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // The index buffer binding belongs to the bound vertex array, so this has to follow the upload,
  // which binds it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  drawBatches(list, width, height, frame, nullptr);
  m_redrawnPixels = long(width) * long(height);
  restoreState();
}

bool UiPass::refresh(const UiDrawList& list, int width, int height, long frame) {
  m_redrawnPixels = 0;
  m_coverage = 0.0f;
  // An empty list returns before the damage tracker is touched, so its snapshots still match the
  // cached picture when a list comes back.
  if (!m_caching || list.batches.empty() || list.vertices.empty() || list.indices.empty())
    return false;
  if (!m_cache) m_cache = std::make_unique<RenderTarget>(width, height, false);
  if (m_cache->width() != width || m_cache->height() != height) m_cache->resize(width, height);
  if (!m_cache->ensure()) {
    m_cache.reset();
    return false;
  }
  refreshCache(list, width, height, frame);
  long covered = 0;
  for (const PixelRect& r : m_damage.coverage()) covered += r.area();
  // Coverage counts whole tiles cut at the target's edge: one 1920 × 64 strip on 1920 × 1080 gives
  // 122880 / 2073600, about 0.06. The lower bound of 1 prevents a division by zero.
  m_coverage = float(double(covered) / std::max(double(width) * double(height), 1.0));
  return true;
}

unsigned UiPass::pictureTexture() const {
  return m_cache ? m_cache->colorTexture() : 0;
}

void UiPass::refreshCache(const UiDrawList& list, int width, int height, long frame) {
  // The update replaces the stored snapshots, so every region it returns must be redrawn now; the
  // next comparison assumes that the picture already shows this list.
  const std::vector<PixelRect>& regions = m_damage.update(list, width, height);
  // A still UI costs no upload and no drawing at all.
  if (regions.empty()) return;
  upload(list);
  setBlendState();
  glBindFramebuffer(GL_FRAMEBUFFER, m_cache->framebuffer());
  glViewport(0, 0, width, height);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
  const PixelRect target{0, 0, width, height};
  for (const PixelRect& damaged : regions) {
    const PixelRect region = damaged.intersected(target);
    if (region.empty()) continue;
    // The clear obeys the scissor and wipes just this region. Without it, translucent shapes would
    // blend over their own earlier image.
    glEnable(GL_SCISSOR_TEST);
    scissor(region, height);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    drawBatches(list, width, height, frame, &region);
    m_redrawnPixels += region.area();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  restoreState();
}

void UiPass::drawBatches(const UiDrawList& list, int width, int height, long frame,
                         const PixelRect* region) {
  // With a region, only its triangles go to the rasteriser, as runs per batch.
  struct Run {
    uint32_t batch, first, count;
  };
  std::vector<Run> runs;
  if (region) {
    m_regionIndices.clear();
    // These triangles hold positions in the list given to the last update, so this branch must
    // receive that same list.
    for (const UiDamage::Triangle& t : m_damage.triangles()) {
      if (!t.bounds.intersects(*region)) continue;
      const auto first = uint32_t(m_regionIndices.size());
      m_regionIndices.insert(m_regionIndices.end(), list.indices.begin() + t.firstIndex,
                             list.indices.begin() + t.firstIndex + 3);
      // Triangles come in batch order and their indices are packed without gaps. If a batch's
      // triangles start at 0, 3 and 6 and the middle one misses the region, the result is still
      // one run with first 0 and count 6.
      if (!runs.empty() && runs.back().batch == t.batch)
        runs.back().count += 3;
      else
        runs.push_back({t.batch, first, 3});
    }
    if (runs.empty()) return;
    // Only the indices are replaced for each region; the vertices uploaded once serve them all.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_regionIndices.size() * sizeof(uint32_t)),
                 m_regionIndices.data(), GL_STREAM_DRAW);
  } else {
    const std::size_t indexCount = list.indices.size();
    for (uint32_t b = 0; b < list.batches.size(); ++b) {
      const UiBatch& batch = list.batches[b];
      if (batch.indexCount == 0 || std::size_t(batch.firstIndex) + batch.indexCount > indexCount)
        continue;
      runs.push_back({b, batch.firstIndex, batch.indexCount});
    }
  }

  const float listW = float(std::max(list.windowWidth, 1)),
              listH = float(std::max(list.windowHeight, 1));
  // Uniforms belong to a program, so both get the screen size before the loop switches between
  // them. The textured program comes last and is therefore the one in use when the loop starts.
  for (GlProgram* p : {&m_shaders.uiPlain, &m_shaders.ui}) {
    p->use();
    p->set("u_screen", Vec2(listW, listH));
  }
  GlProgram* current = &m_shaders.ui;
  const float sx = float(width) / listW, sy = float(height) / listH;
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  for (const Run& run : runs) {
    const UiBatch& b = list.batches[run.batch];
    PixelRect clip = region ? *region : PixelRect{0, 0, width, height};
    if (b.clip.z >= 0.0f) {
      // Rounds outwards, as the damage bounds do: at a scale of 1.5, a clip from 10 to 15 becomes
      // pixels 15 to 23.
      clip = clip.intersected({int(std::floor(b.clip.x * sx)), int(std::floor(b.clip.y * sy)),
                               int(std::ceil((b.clip.x + b.clip.z) * sx)),
                               int(std::ceil((b.clip.y + b.clip.w) * sy))});
    }
    if (clip.empty()) continue;
    if (region || b.clip.z >= 0.0f) {
      glEnable(GL_SCISSOR_TEST);
      scissor(clip, height);
    } else {
      // An earlier batch may have left its scissor enabled, which would cut this unclipped one.
      glDisable(GL_SCISSOR_TEST);
    }
    GlProgram* wanted = b.texture ? &m_shaders.ui : &m_shaders.uiPlain;
    if (wanted != current) {
      current = wanted;
      current->use();
    }
    if (b.texture) {
      glBindTexture(GL_TEXTURE_2D, m_textures.get(b.texture, frame));
      current->set("u_alphaTexture", b.alphaTexture ? 1 : 0);
    }
    // The last argument is a byte offset into the bound index buffer, so first = 6 becomes 24.
    glDrawElements(GL_TRIANGLES, GLsizei(run.count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::size_t(run.first) * sizeof(uint32_t)));
  }
}

void UiPass::composite(int width, int height) {
  const std::vector<PixelRect>& cover = m_damage.coverage();
  if (cover.empty() || !m_cache) return;
  std::vector<UiVertex> quads;
  quads.reserve(cover.size() * 6);
  // Coverage rectangles do not overlap, so no pixel receives the picture twice.
  for (const PixelRect& r : cover) {
    const Vec2 a(float(r.x0), float(r.y0)), b(float(r.x1), float(r.y0)),
        c(float(r.x1), float(r.y1)), d(float(r.x0), float(r.y1));
    for (const Vec2& p : {a, b, c, a, c, d})
      quads.push_back({p, Vec2(0.0f), Color{1.0f, 1.0f, 1.0f, 1.0f}});
  }
  if (!m_compositeVao) {
    glGenVertexArrays(1, &m_compositeVao);
    glGenBuffers(1, &m_compositeVbo);
    glBindVertexArray(m_compositeVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_compositeVbo);
    bindVertexLayout();
  }
  glBindVertexArray(m_compositeVao);
  glBindBuffer(GL_ARRAY_BUFFER, m_compositeVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads.size() * sizeof(UiVertex)), quads.data(),
               GL_STREAM_DRAW);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  // The cached colour is already multiplied by its alpha, so the source factor is one; using
  // source alpha again would darken translucent parts.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  GlProgram& program = m_shaders.uiComposite;
  program.use();
  // The corners are target pixels here, not list coordinates as in the batch loop.
  program.set("u_screen", Vec2(float(width), float(height)));
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  glBindTexture(GL_TEXTURE_2D, m_cache->colorTexture());
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads.size()));
  restoreState();
}

}  // namespace cs
