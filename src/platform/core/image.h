#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cs {

/// CPU-side RGBA8 pixels (row 0 at the top). The renderer uploads an image to the GPU on first
/// use and again whenever `version` changes, so UI and content code can make and change
/// textures without touching the graphics API.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  ///< width × height × 4 bytes
  uint32_t version = 0;         ///< bump after changing `pixels`
  bool linearFilter = true;
  bool repeat = false;  ///< wrap (tiling textures) rather than clamp
  bool mipmaps = true;
  /// Non-zero: the picture already lives on the GPU under this renderer handle (a render
  /// target's colour, kept up to date by the renderer) and `pixels` are unused.
  unsigned gpuTexture = 0;

  Image() = default;
  Image(int w, int h, uint32_t rgba = 0xffffffffu);
  uint32_t* row(int y) { return reinterpret_cast<uint32_t*>(pixels.data()) + y * width; }
  void set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
  /// Reads a PNG (or any format stb_image knows); empty image on failure.
  static Image load(const std::string& path);
  /// Writes a PNG; false on failure.
  bool savePng(const std::string& path) const;
};

}  // namespace cs
