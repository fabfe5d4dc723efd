#pragma once

#include "platform/ui/widget.h"

namespace cs {

/// How a canvas's design size maps onto the window.
enum class UiScaleMode {
  /// Scale by the smaller of width and height ratios, so the whole design canvas always fits and
  /// the extra room goes to the longer side: on 4:3 the canvas is 1280 wide and taller than 720,
  /// on 21:9 it is 720 tall and wider than 1280. Layouts anchored to the edges hold on any screen.
  Expand,
  /// Blend the width and height ratios by `match` (0 = follow the width, 1 = follow the height),
  /// geometrically, as is usual for UI scaling.
  MatchWidthOrHeight,
};

/// The root of a widget tree: a root game object with this component draws its subtree over the
/// 3D view. Its rectangle is the design canvas (by default 1280x720 design pixels) stretched to
/// the window's shape, centred on the origin, y up. Canvases draw in `sortOrder` (higher on top),
/// then in creation order.
class UiCanvas : public Widget {
 public:
  static constexpr float kDesignWidth = 1280.0f;
  static constexpr float kDesignHeight = 720.0f;

  UiCanvas() = default;

  Vec2 designSize() const { return m_designSize; }
  void setDesignSize(Vec2 size) { m_designSize = size; }
  UiScaleMode scaleMode() const { return m_scaleMode; }
  void setScaleMode(UiScaleMode mode) { m_scaleMode = mode; }
  /// 0..1, used by `MatchWidthOrHeight`.
  float match() const { return m_match; }
  void setMatch(float match) { m_match = match; }
  int sortOrder() const { return m_sortOrder; }
  void setSortOrder(int order) { m_sortOrder = order; }

  /// Window pixels per design pixel in a window of `windowSize` pixels.
  float scaleFor(Vec2 windowSize) const;
  /// The canvas rectangle for that window, design pixels (centred, y up).
  UiRect rectFor(Vec2 windowSize) const;
  /// Canvas space to window pixels (y down, origin top left).
  UiAffine toWindowFor(Vec2 windowSize) const;

 private:
  Vec2 m_designSize{kDesignWidth, kDesignHeight};
  UiScaleMode m_scaleMode = UiScaleMode::Expand;
  float m_match = 1.0f;
  int m_sortOrder = 0;
};

}  // namespace cs
