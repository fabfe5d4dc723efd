#include "platform/render/ui_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/image.h"

namespace cs {

namespace {

/// Regions closer than this are redrawn as one: a second pass over the list costs more than the
/// few pixels between them.
constexpr int kMergeGap = 16;

/// A triangle's smoothed edge and the rounding of its corners reach a pixel beyond its vertices.
constexpr float kEdgeReach = 1.0f;

}  // namespace

PixelRect PixelRect::united(const PixelRect& o) const {
  if (empty()) return o;
  if (o.empty()) return *this;
  return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

PixelRect PixelRect::intersected(const PixelRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

const std::vector<PixelRect>& UiDamage::update(const UiDrawList& list, int width, int height) {
  std::swap(m_states, m_previousStates);
  std::swap(m_snapshots, m_previousSnapshots);
  capture(list, width, height);
  m_regions.clear();
  const bool resized = width != m_width || height != m_height;
  m_width = width;
  m_height = height;
  findCoverage();
  if (!m_valid || resized) {
    m_valid = true;
    m_regions.push_back({0, 0, width, height});
    return m_regions;
  }

  const std::vector<Snapshot>& before = m_previousSnapshots;
  const std::vector<Snapshot>& now = m_snapshots;
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < now.size() && same(before[prefix], now[prefix]))
    ++prefix;
  std::size_t suffix = 0;
  while (suffix < before.size() - prefix && suffix < now.size() - prefix &&
         same(before[before.size() - 1 - suffix], now[now.size() - 1 - suffix]))
    ++suffix;
  const std::size_t beforeEnd = before.size() - suffix, nowEnd = now.size() - suffix;
  if (beforeEnd - prefix == nowEnd - prefix) {
    // The same shapes in the same order: only those that moved or changed look are damaged.
    for (std::size_t i = prefix; i < nowEnd; ++i) {
      if (same(before[i], now[i])) continue;
      damage(before[i].bounds);
      damage(now[i].bounds);
    }
  } else {
    // Shapes came or went (a label's text changed length): everything between the common
    // start and end is damaged, where it was and where it is.
    for (std::size_t i = prefix; i < beforeEnd; ++i) damage(before[i].bounds);
    for (std::size_t i = prefix; i < nowEnd; ++i) damage(now[i].bounds);
  }
  mergeRegions();
  return m_regions;
}

void UiDamage::capture(const UiDrawList& list, int width, int height) {
  m_states.clear();
  m_snapshots.clear();
  m_triangles.clear();
  const float sx = float(width) / float(std::max(list.windowWidth, 1));
  const float sy = float(height) / float(std::max(list.windowHeight, 1));
  const PixelRect target{0, 0, width, height};
  const std::size_t indexCount = list.indices.size(), vertexCount = list.vertices.size();
  for (std::size_t b = 0; b < list.batches.size(); ++b) {
    const UiBatch& batch = list.batches[b];
    if (batch.indexCount == 0 || std::size_t(batch.firstIndex) + batch.indexCount > indexCount)
      continue;
    BatchState state;
    if (const Image* image = batch.texture) {
      state.texture = image;
      state.pixels = image->pixels.data();
      state.version = image->version;
      state.textureWidth = image->width;
      state.textureHeight = image->height;
    }
    state.alphaTexture = batch.alphaTexture;
    state.clip = batch.clip;
    PixelRect clip = target;
    if (batch.clip.z >= 0.0f) {
      clip =
          clip.intersected({int(std::floor(batch.clip.x * sx)), int(std::floor(batch.clip.y * sy)),
                            int(std::ceil((batch.clip.x + batch.clip.z) * sx)),
                            int(std::ceil((batch.clip.y + batch.clip.w) * sy))});
    }
    m_states.push_back(state);
    const auto stateIndex = uint32_t(m_states.size() - 1);
    for (uint32_t i = batch.firstIndex; i + 3 <= batch.firstIndex + batch.indexCount; i += 3) {
      const uint32_t ia = list.indices[i], ib = list.indices[i + 1], ic = list.indices[i + 2];
      if (ia >= vertexCount || ib >= vertexCount || ic >= vertexCount) continue;
      Snapshot s{stateIndex, {list.vertices[ia], list.vertices[ib], list.vertices[ic]}, {}};
      float minX = s.corners[0].position.x, maxX = minX;
      float minY = s.corners[0].position.y, maxY = minY;
      for (const UiVertex& v : s.corners) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
      }
      // NaN corners (a degenerate transform) make the triangle cover nothing.
      if (!(minX <= maxX) || !(minY <= maxY)) continue;
      const PixelRect raw{int(std::floor(std::max(minX * sx - kEdgeReach, -1.0f))),
                          int(std::floor(std::max(minY * sy - kEdgeReach, -1.0f))),
                          int(std::ceil(std::min(maxX * sx + kEdgeReach, float(width) + 1.0f))),
                          int(std::ceil(std::min(maxY * sy + kEdgeReach, float(height) + 1.0f)))};
      s.bounds = raw.intersected(clip);
      if (s.bounds.empty()) continue;
      m_snapshots.push_back(s);
      m_triangles.push_back({uint32_t(b), i, s.bounds});
    }
  }
}

bool UiDamage::same(const Snapshot& a, const Snapshot& b) const {
  return m_previousStates[a.state] == m_states[b.state] &&
         std::memcmp(a.corners, b.corners, sizeof(a.corners)) == 0;
}

void UiDamage::damage(const PixelRect& r) {
  if (r.empty()) return;
  // Most damaged triangles sit beside the last ones (the rest of the same shape), so they are
  // folded in as they come; the list stays short however many triangles changed.
  const PixelRect grown{r.x0 - kMergeGap, r.y0 - kMergeGap, r.x1 + kMergeGap, r.y1 + kMergeGap};
  for (auto it = m_regions.rbegin(); it != m_regions.rend(); ++it) {
    if (!grown.intersects(*it)) continue;
    *it = it->united(r);
    return;
  }
  m_regions.push_back(r);
  if (m_regions.size() > 4 * kMaxRegions) {
    PixelRect all;
    for (const PixelRect& region : m_regions) all = all.united(region);
    m_regions.assign(1, all);
  }
}

void UiDamage::mergeRegions() {
  // Merge regions that overlap or nearly touch until none do.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < m_regions.size() && !merged; ++i) {
      const PixelRect grown{m_regions[i].x0 - kMergeGap, m_regions[i].y0 - kMergeGap,
                            m_regions[i].x1 + kMergeGap, m_regions[i].y1 + kMergeGap};
      for (std::size_t j = i + 1; j < m_regions.size(); ++j) {
        if (!grown.intersects(m_regions[j])) continue;
        m_regions[i] = m_regions[i].united(m_regions[j]);
        m_regions.erase(m_regions.begin() + std::ptrdiff_t(j));
        merged = true;
        break;
      }
    }
  }
  long area = 0;
  for (const PixelRect& r : m_regions) area += r.area();
  // Many small regions, or most of the target, are cheaper drawn as one pass.
  if (m_regions.size() > kMaxRegions || area * 2 > long(m_width) * long(m_height)) {
    PixelRect all;
    for (const PixelRect& r : m_regions) all = all.united(r);
    m_regions.assign(1, all);
  }
}

void UiDamage::findCoverage() {
  m_coverage.clear();
  const int columns = (m_width + kTile - 1) / kTile, rows = (m_height + kTile - 1) / kTile;
  if (columns <= 0 || rows <= 0) return;
  std::vector<uint8_t> covered(std::size_t(columns) * std::size_t(rows), 0);
  for (const Triangle& t : m_triangles) {
    const int cx0 = std::max(t.bounds.x0 / kTile, 0),
              cx1 = std::min((t.bounds.x1 - 1) / kTile, columns - 1);
    const int cy0 = std::max(t.bounds.y0 / kTile, 0),
              cy1 = std::min((t.bounds.y1 - 1) / kTile, rows - 1);
    for (int y = cy0; y <= cy1; ++y)
      std::fill_n(covered.begin() + std::ptrdiff_t(y * columns + cx0), std::max(cx1 - cx0 + 1, 0),
                  uint8_t{1});
  }
  // One rectangle per run of covered tiles in a row, grown downwards while the rows below
  // hold the same run, so a full-screen menu is a single rectangle.
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < columns;) {
      if (!covered[std::size_t(y * columns + x)]) {
        ++x;
        continue;
      }
      int end = x;
      while (end < columns && covered[std::size_t(y * columns + end)]) ++end;
      PixelRect run{x * kTile, y * kTile, std::min(end * kTile, m_width),
                    std::min((y + 1) * kTile, m_height)};
      bool extended = false;
      for (PixelRect& r : m_coverage) {
        if (r.x0 == run.x0 && r.x1 == run.x1 && r.y1 == run.y0) {
          r.y1 = run.y1;
          extended = true;
          break;
        }
      }
      if (!extended) m_coverage.push_back(run);
      x = end;
    }
  }
}

}  // namespace cs
