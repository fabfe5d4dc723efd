#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace cs {

struct Image;

/// Uploads `Image`s to GL textures on first use and again when their version changes.
/// Renderer internal; needs a current GL context.
class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// Material textures: the entry lives as long as someone holds the image.
  unsigned get(const std::shared_ptr<const Image>& image, long frame);
  /// UI textures, known only by address: the entry is checked against the image's size, version
  /// and pixel buffer, and dropped after a few seconds without use.
  unsigned get(const Image* image, long frame);
  /// A 1×1 white texture (for "no texture").
  unsigned white();
  /// A 1×1 fully transparent texture (an empty overlay slot).
  unsigned clear();
  /// Frees entries whose image is gone or unused for long.
  void collect(long frame);
  std::size_t size() const { return m_entries.size(); }

 private:
  struct Entry {
    unsigned texture = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
    const void* data = nullptr;
    std::weak_ptr<const Image> owner;
    bool shared = false;
    long lastUsedFrame = 0;
  };
  unsigned lookup(const Image& image, const std::shared_ptr<const Image>* owner, long frame);
  static void upload(Entry& e, const Image& image);

  std::unordered_map<const Image*, Entry> m_entries;
  unsigned m_white = 0;
  unsigned m_clear = 0;
};

}  // namespace cs
