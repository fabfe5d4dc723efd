/*
 * Builds layouts from presets and resolves them against a parent rectangle. The presets fill in
 * anchors, pivot, size and position; resolveLayout turns the first three into a rectangle around
 * the pivot and an origin in the parent, leaving `position` for its caller to add.
 */
#include "platform/ui/ui_layout.h"

namespace cs {

Vec2 anchorPoint(UiAnchor anchor) {
  switch (anchor) {
    case UiAnchor::TopLeft:
      return {0.0f, 1.0f};
    case UiAnchor::Top:
      return {0.5f, 1.0f};
    case UiAnchor::TopRight:
      return {1.0f, 1.0f};
    case UiAnchor::Left:
      return {0.0f, 0.5f};
    case UiAnchor::Center:
      return {0.5f, 0.5f};
    case UiAnchor::Right:
      return {1.0f, 0.5f};
    case UiAnchor::BottomLeft:
      return {0.0f, 0.0f};
    case UiAnchor::Bottom:
      return {0.5f, 0.0f};
    case UiAnchor::BottomRight:
      return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}

UiLayout UiLayout::at(UiAnchor anchor, Vec2 position, Vec2 size) {
  UiLayout l;
  l.anchorMin = l.anchorMax = l.pivot = anchorPoint(anchor);
  l.size = size;
  l.position = position;
  return l;
}

UiLayout UiLayout::centeredAt(UiAnchor anchor, Vec2 position, Vec2 size) {
  UiLayout l = at(anchor, position, size);
  l.pivot = {0.5f, 0.5f};
  return l;
}

UiLayout UiLayout::fill(float left, float bottom, float right, float top) {
  UiLayout l;
  l.anchorMin = {0.0f, 0.0f};
  l.anchorMax = {1.0f, 1.0f};
  l.pivot = {0.5f, 0.5f};
  // For fill(10, 20, 30, 40) the size is (-40, -60) and the position (-10, -10): an 800 wide
  // parent gives a width of 760 centred at 390, spanning 10 to 770.
  l.size = {-(left + right), -(bottom + top)};
  // With a centred pivot the margins shift the centre by half their difference.
  l.position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  return l;
}

UiLayout UiLayout::band(UiAnchor verticalSide, float height, float offset) {
  const float y = anchorPoint(verticalSide).y;
  UiLayout l;
  l.anchorMin = {0.0f, y};
  l.anchorMax = {1.0f, y};
  // Sharing y with the anchor keeps the band flush inside its edge at offset 0; a top band moves
  // inward with a negative offset.
  l.pivot = {0.5f, y};
  l.size = {0.0f, height};
  l.position = {0.0f, offset};
  return l;
}

UiResolvedLayout resolveLayout(const UiLayout& layout, const UiRect& parentRect) {
  const Vec2 lo = parentRect.at(layout.anchorMin);
  const Vec2 hi = parentRect.at(layout.anchorMax);
  const Vec2 size = (hi - lo) + layout.size;
  UiResolvedLayout r;
  // When both anchors coincide the span is zero, so the origin is the anchor point whatever the
  // pivot.
  r.origin = lo + (hi - lo) * layout.pivot;
  r.rect.min = -layout.pivot * size;
  r.rect.max = r.rect.min + size;
  return r;
}

}  // namespace cs
