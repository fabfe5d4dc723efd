#include "platform/render/ui_pass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_draw_list.h"

namespace cs {

UiPass::~UiPass() {
  if (m_vao) glDeleteVertexArrays(1, &m_vao);
  if (m_vbo) glDeleteBuffers(1, &m_vbo);
  if (m_ibo) glDeleteBuffers(1, &m_ibo);
}

void UiPass::draw(const UiDrawList& list, int width, int height, long frame) {
  if (list.batches.empty() || list.vertices.empty() || list.indices.empty()) return;
  if (!m_vao) {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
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
  glBindVertexArray(m_vao);
  glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list.vertices.size() * sizeof(UiVertex)),
               list.vertices.data(), GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);

  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const float listW = float(std::max(list.windowWidth, 1)),
              listH = float(std::max(list.windowHeight, 1));
  for (GlProgram* p : {&m_shaders.uiPlain, &m_shaders.ui}) {
    p->use();
    p->set("u_screen", Vec2(listW, listH));
  }
  GlProgram* current = &m_shaders.ui;
  const float sx = float(width) / listW, sy = float(height) / listH;
  glActiveTexture(GL_TEXTURE0 + kUnitMain);
  const std::size_t indexCount = list.indices.size();
  for (const UiBatch& b : list.batches) {
    if (b.indexCount == 0 || std::size_t(b.firstIndex) + b.indexCount > indexCount) continue;
    if (b.clip.z >= 0.0f) {
      if (b.clip.z <= 0.0f || b.clip.w <= 0.0f) continue;  // clipped away entirely
      glEnable(GL_SCISSOR_TEST);
      // The list counts y down from the top; GL counts up from the bottom.
      const int x0 = int(std::floor(b.clip.x * sx)),
                x1 = int(std::ceil((b.clip.x + b.clip.z) * sx));
      const int y0 = int(std::floor(b.clip.y * sy)),
                y1 = int(std::ceil((b.clip.y + b.clip.w) * sy));
      glScissor(x0, height - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else {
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
    glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(std::size_t(b.firstIndex) * sizeof(uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace cs
