#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/ui_draw_list.h"

namespace cs {

/// A rectangle of target pixels, half-open: [x0, x1) × [y0, y1), y counted down from the top.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

  bool empty() const { return x1 <= x0 || y1 <= y0; }
  long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
  bool intersects(const PixelRect& o) const {
    return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  PixelRect united(const PixelRect& o) const;
  PixelRect intersected(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

/// Tells which parts of the UI changed from one frame's draw list to the next, so that the
/// cached picture of the UI is drawn again only there. A menu stands still most of the time:
/// a ticking counter or a tweening button then costs its own few pixels instead of every layer
/// of every panel on the screen.
///
/// Two lists are compared triangle by triangle, in drawing order, with each triangle's batch
/// state (texture and its version, text or image, clip). Whatever differs is damaged where it
/// was and where it is now. Only values are kept from the previous list, never its pointers'
/// targets, so images may be freed between frames.
class UiDamage {
 public:
  /// One triangle of the current list, for drawing it again inside a damaged region.
  struct Triangle {
    uint32_t batch;       ///< index into the list's batches
    uint32_t firstIndex;  ///< its three indices start here in the list's index array
    PixelRect bounds;     ///< pixels it can touch, clip included
  };

  /// Compares `list` with the list of the previous call and returns the regions to redraw, in
  /// pixels of a `width` × `height` target (the list's coordinates are stretched over it). The
  /// first call, a new size and a call after `invalidate()` damage the whole target.
  const std::vector<PixelRect>& update(const UiDrawList& list, int width, int height);
  /// The next update redraws everything (the cached picture was lost).
  void invalidate() { m_valid = false; }

  /// The visible triangles of the list given to the last update, in drawing order.
  const std::vector<Triangle>& triangles() const { return m_triangles; }
  /// Rows of the target holding any UI at all, as rectangles of whole tiles: where the cached
  /// picture has to be laid over the window.
  const std::vector<PixelRect>& coverage() const { return m_coverage; }

  /// At most this many separate regions are redrawn; more are merged into their bounds.
  static constexpr std::size_t kMaxRegions = 8;
  /// Side of the coverage tiles, in pixels.
  static constexpr int kTile = 32;

 private:
  /// What decides a batch's look besides its vertices, by value.
  struct BatchState {
    const void* texture = nullptr;
    const void* pixels = nullptr;
    uint32_t version = 0;
    int textureWidth = 0, textureHeight = 0;
    bool alphaTexture = false;
    Vec4 clip{0.0f};
    bool operator==(const BatchState&) const = default;
  };
  /// A triangle as compared between frames.
  struct Snapshot {
    uint32_t state;  ///< index into the frame's batch states
    UiVertex corners[3];
    PixelRect bounds;
  };

  void capture(const UiDrawList& list, int width, int height);
  bool same(const Snapshot& a, const Snapshot& b) const;
  void damage(const PixelRect& r);
  void mergeRegions();
  void findCoverage();

  bool m_valid = false;
  int m_width = 0, m_height = 0;
  std::vector<BatchState> m_states, m_previousStates;
  std::vector<Snapshot> m_snapshots, m_previousSnapshots;
  std::vector<Triangle> m_triangles;
  std::vector<PixelRect> m_regions;
  std::vector<PixelRect> m_coverage;
};

}  // namespace cs
