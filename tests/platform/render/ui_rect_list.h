#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/ui/ui_draw_list.h"

namespace cs::test {

/// Appends a rectangle (x, y, width, height in the list's pixels, top left origin) as a batch of
/// its own: two triangles, texture coordinates 0..1 over it.
inline void addUiRect(UiDrawList& list, Vec4 rect, Color color, const Image* texture = nullptr,
                      Vec4 clip = {0, 0, -1, -1}, bool alphaTexture = false) {
  const auto base = uint32_t(list.vertices.size());
  list.vertices.push_back({{rect.x, rect.y}, {0, 0}, color});
  list.vertices.push_back({{rect.x + rect.z, rect.y}, {1, 0}, color});
  list.vertices.push_back({{rect.x + rect.z, rect.y + rect.w}, {1, 1}, color});
  list.vertices.push_back({{rect.x, rect.y + rect.w}, {0, 1}, color});
  UiBatch batch;
  batch.texture = texture;
  batch.firstIndex = uint32_t(list.indices.size());
  batch.indexCount = 6;
  batch.clip = clip;
  batch.alphaTexture = alphaTexture;
  list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  list.batches.push_back(batch);
}

}  // namespace cs::test
