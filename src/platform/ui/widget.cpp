/*
 * Keeps a widget's layout values and gates its pointer events. UiSystem calls the fire methods,
 * which run the built-in virtual reaction first and then the matching handler if one is set. The
 * position is not stored here but read from and written to the object's transform.
 */
#include "platform/ui/widget.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace cs {

UiLayout Widget::layout() const {
  UiLayout l;
  l.anchorMin = m_anchorMin;
  l.anchorMax = m_anchorMax;
  l.pivot = m_pivot;
  l.size = m_size;
  l.position = position();
  return l;
}

void Widget::setLayout(const UiLayout& layout) {
  m_anchorMin = layout.anchorMin;
  m_anchorMax = layout.anchorMax;
  m_pivot = layout.pivot;
  m_size = layout.size;
  setPosition(layout.position);
}

Vec2 Widget::position() const {
  const Vec3& p = gameObject().transform().localPosition();
  return {p.x, p.y};
}

void Widget::setPosition(Vec2 position) {
  Transform& t = gameObject().transform();
  // Keeps z, which the 2D layout does not use.
  t.setLocalPosition({position.x, position.y, t.localPosition().z});
}

void Widget::setAlpha(float alpha) {
  m_alpha = std::clamp(alpha, 0.0f, 1.0f);
}

UiRect Widget::windowRect() const {
  const Vec2 corners[4] = {
      m_toWindow.apply(m_rect.min), m_toWindow.apply({m_rect.max.x, m_rect.min.y}),
      m_toWindow.apply(m_rect.max), m_toWindow.apply({m_rect.min.x, m_rect.max.y})};
  UiRect r{corners[0], corners[0]};
  // All four corners are needed because rotation or a flipped axis can make any of them the
  // extreme one.
  for (const Vec2& c : corners) r = r.unite({c, c});
  return r;
}

void Widget::firePress(const UiPointerEvent& e) {
  if (!m_interactable) return;
  // A count rather than a flag, since several pointers can hold one widget; raised first so that
  // held() is already true inside pressed.
  ++m_pressCount;
  pressed(e);
  if (onPress) onPress(e);
}

void Widget::fireRelease(const UiPointerEvent& e, bool cancelled) {
  // Tests the count, not m_interactable, so a widget disabled while held still gets its release
  // and the count returns to zero.
  if (m_pressCount == 0) return;  // the press was ignored (not interactable then)
  --m_pressCount;
  released(e, cancelled);
  if (onRelease) onRelease(e);
}

void Widget::fireClick(const UiPointerEvent& e) {
  if (!m_interactable) return;
  clicked(e);
  if (onClick) onClick(e);
}

void Widget::fireDragPrepare(const UiPointerEvent& e) {
  if (m_interactable) dragPrepared(e);
}

void Widget::fireDragStart(const UiPointerEvent& e) {
  if (m_interactable) dragStarted(e);
}

void Widget::fireDrag(const UiPointerEvent& e) {
  if (!m_interactable) return;
  dragged(e);
  if (onDrag) onDrag(e);
}

void Widget::fireDragEnd(const UiPointerEvent& e) {
  // Not gated by m_interactable, so a widget disabled in mid-drag can still finish it.
  dragEnded(e);
}

}  // namespace cs
