#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace cs {

struct Image;

/// One vertex of the UI: position in window pixels (origin top left, y down), texture
/// coordinates and a straight (not premultiplied) RGBA colour that multiplies the texture.
struct UiVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

/// A run of triangles drawn with one texture and one clip rectangle.
struct UiBatch {
  const Image* texture = nullptr;  ///< null: plain colour (a white texel)
  uint32_t firstIndex = 0;         ///< into `UiDrawList::indices`
  uint32_t indexCount = 0;
  /// Scissor rectangle in window pixels: x, y (top left), width, height; width < 0: none.
  Vec4 clip{0.0f, 0.0f, -1.0f, -1.0f};
  bool alphaTexture = false;  ///< texture holds coverage in its alpha only (text glyphs)
};

/// Everything the UI wants drawn this frame, back to front. The UI toolkit fills it; the
/// renderer draws it over the 3D view with alpha blending and no depth test.
struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiBatch> batches;
  int windowWidth = 1280;
  int windowHeight = 720;

  void clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
  }
};

}  // namespace cs
