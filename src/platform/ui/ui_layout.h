#pragma once

#include "platform/core/math.h"
#include "platform/ui/ui_rect.h"

namespace cs {

/// Named points of a parent rectangle, for anchoring and pivots.
enum class UiAnchor {
  TopLeft,
  Top,
  TopRight,
  Left,
  Center,
  Right,
  BottomLeft,
  Bottom,
  BottomRight
};

/// Normalised coordinates of a named point: (0, 0) bottom left, (1, 1) top right.
Vec2 anchorPoint(UiAnchor anchor);

/// Where a widget sits inside its parent, in design pixels with y up.
///
/// The anchors are normalised points of the parent's rectangle. When both are the same point the
/// widget keeps its `size` and sits at `position` from that point; when they differ along an axis
/// the widget stretches with the parent along it and `size` is added to the anchored span (so
/// negative values are margins). The pivot (normalised, in the widget's own rectangle) is the
/// point that `position` places, and the point that scale and rotation turn about. `position` is
/// the widget object's local position: move tweens and game code move it through the transform.
struct UiLayout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100.0f, 100.0f};
  Vec2 position{0.0f, 0.0f};

  /// Anchored at one point of the parent; the pivot is the same point of the widget, so a positive
  /// offset from a top-left anchor of (20, -20) insets the widget by 20 from both edges.
  static UiLayout at(UiAnchor anchor, Vec2 position, Vec2 size);
  /// Anchored at one point of the parent with the pivot at the widget's centre: `position` places
  /// the centre, and scale and rotation turn about it (badges, icons that pulse or spin).
  static UiLayout centeredAt(UiAnchor anchor, Vec2 position, Vec2 size);
  /// Stretched over the parent with margins on the four sides (design pixels).
  static UiLayout fill(float left = 0.0f, float bottom = 0.0f, float right = 0.0f,
                       float top = 0.0f);
  /// Stretched across the parent's width with a fixed height, at the top, middle or bottom.
  static UiLayout band(UiAnchor verticalSide, float height, float offset = 0.0f);
};

/// A widget's placement resolved against its parent's rectangle (both in the parent's space).
struct UiResolvedLayout {
  Vec2 origin{0.0f};  ///< where the pivot sits before `position` is added
  UiRect rect;        ///< the widget's rectangle in its own space: the pivot is (0, 0)
};

/// Resolves `layout` inside `parentRect` (the parent's own rectangle, in its space).
UiResolvedLayout resolveLayout(const UiLayout& layout, const UiRect& parentRect);

}  // namespace cs
