/*
 * Maps images, keyed by address, to GL textures and uploads them when what was last uploaded no
 * longer matches. Both ways of asking for an image meet in one lookup, which also stamps the entry
 * with the frame; a periodic collect then frees entries by owner or by age. Missing or incomplete
 * images fall back to a white texture. Lookups may bind a texture, so the caller's active unit
 * matters.
 */
#include "platform/render/texture_cache.h"

#include <epoxy/gl.h>

#include "platform/core/image.h"

namespace cs {

namespace {

/// Frames an address-keyed entry may stay unused before it is dropped (about two seconds).
constexpr long kUnusedFrames = 120;

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [image, e] : m_entries)
    if (e.texture) glDeleteTextures(1, &e.texture);
  if (m_white) glDeleteTextures(1, &m_white);
  if (m_clear) glDeleteTextures(1, &m_clear);
}

unsigned TextureCache::get(const std::shared_ptr<const Image>& image, long frame) {
  if (!image) return white();
  return lookup(*image, &image, frame);
}

unsigned TextureCache::get(const Image* image, long frame) {
  if (!image) return white();
  return lookup(*image, nullptr, frame);
}

// A new entry has texture 0 and so counts as stale. Render target textures return before an entry
// is made, so the cache never deletes them.
unsigned TextureCache::lookup(const Image& image, const std::shared_ptr<const Image>* owner,
                              long frame) {
  // A render target's picture is drawn on the GPU; there is nothing to upload.
  if (image.gpuTexture) return image.gpuTexture;
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < std::size_t(image.width) * std::size_t(image.height) * 4)
    return white();
  Entry& e = m_entries[&image];
  bool stale = e.texture == 0 || e.version != image.version || e.width != image.width ||
               e.height != image.height || e.data != image.pixels.data();
  if (owner) {
    // Compare before storing the new owner, or the test would always match. It catches a new image
    // placed at a freed image's address, even when size and version agree.
    stale = stale || e.owner.lock() != *owner;
    e.owner = *owner;
    e.shared = true;
  }
  if (stale) upload(e, image);
  e.lastUsedFrame = frame;
  return e.texture;
}

// Reuses the texture name when there is one. Wrap, filter and mipmap settings are read only here
// and are not part of the stale test, so changing them takes effect with the next version change.
void TextureCache::upload(Entry& e, const Image& image) {
  if (!e.texture) glGenTextures(1, &e.texture);
  glBindTexture(GL_TEXTURE_2D, e.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  const GLint wrap = image.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const GLint mag = image.linearFilter ? GL_LINEAR : GL_NEAREST;
  // Without mipmaps the minifying filter must not be a mipmap one, as GL's default is, or the
  // texture would be incomplete.
  GLint min = mag;
  if (image.mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    // Bilinear within the nearest mip level: trilinear filtering costs a software rasteriser
    // nearly twice as much for a difference that is hard to see.
    min = image.linearFilter ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  e.version = image.version;
  e.width = image.width;
  e.height = image.height;
  e.data = image.pixels.data();
}

namespace {

// Both callers pass a value whose four bytes are equal, so the machine's byte order does not
// matter.
unsigned solidTexture(uint32_t pixel) {
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return id;
}

}  // namespace

unsigned TextureCache::white() {
  if (!m_white) m_white = solidTexture(0xffffffffu);
  return m_white;
}

unsigned TextureCache::clear() {
  if (!m_clear) m_clear = solidTexture(0u);
  return m_clear;
}

void TextureCache::collect(long frame) {
  for (auto it = m_entries.begin(); it != m_entries.end();) {
    const Entry& e = it->second;
    // Shared entries go once the owner has expired, however recently used. Others go by age: last
    // used in frame 100, an entry survives frame 220 and is dropped at 221.
    const bool gone = e.shared ? e.owner.expired() : frame - e.lastUsedFrame > kUnusedFrames;
    if (gone) {
      if (e.texture) glDeleteTextures(1, &e.texture);
      // erase() returns the next entry, so the iterator advances by hand only when nothing was
      // removed.
      it = m_entries.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace cs
