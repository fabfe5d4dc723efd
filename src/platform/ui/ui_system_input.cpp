// Pointer routing and focus navigation of UiSystem.
#include <cmath>
#include <limits>

#include "platform/core/game_object.h"
#include "platform/ui/ui_system.h"

namespace cs {

UiPointerEvent UiSystem::event(int id, const Pointer& p, Vec2 position, Vec2 delta) const {
  UiPointerEvent e;
  e.pointerId = id;
  e.position = position;
  e.delta = delta;
  e.pressPosition = p.pressPosition;
  return e;
}

Vec2 UiSystem::lastPointerPosition(int id) const {
  auto it = m_lastPositions.find(id);
  return it == m_lastPositions.end() ? Vec2(0.0f) : it->second;
}

Vec2 UiSystem::windowToWorld(Vec2 p) const {
  const Vec2 half = m_windowSize * 0.5f;
  return Vec2(p.x - half.x, half.y - p.y) / half.y;
}

Vec2 UiSystem::worldToWindow(Vec2 p) const {
  const Vec2 half = m_windowSize * 0.5f;
  return {half.x + p.x * half.y, half.y - p.y * half.y};
}

void UiSystem::pointerDown(int id, Vec2 position) {
  if (m_pointers.count(id)) pointerCancel(id);  // the previous release never arrived
  m_lastPositions[id] = position;
  updateLayout();
  Pointer& p = m_pointers[id];
  p.pressPosition = p.lastPosition = position;
  Widget* target = hit(position);
  p.press = pressHandler(target);
  p.drag = dragHandler(target);
  const UiPointerEvent e = event(id, p, position, Vec2(0.0f));
  // Handlers may hide or destroy widgets, or even cancel this pointer; re-read after each call.
  if (Widget* w = p.press.get()) w->firePress(e);
  auto it = m_pointers.find(id);
  if (it == m_pointers.end()) return;
  if (Widget* w = it->second.drag.get()) w->fireDragPrepare(e);
}

void UiSystem::pointerMove(int id, Vec2 position) {
  m_lastPositions[id] = position;
  auto it = m_pointers.find(id);
  if (it == m_pointers.end()) return;
  const Vec2 delta = position - it->second.lastPosition;
  it->second.lastPosition = position;
  Widget* drag = it->second.drag.get();
  if (!drag) return;
  if (!it->second.dragging) {
    Widget* press = it->second.press.get();
    // A widget that drags itself (a slider, the steering wheel) follows at once; a drag that
    // takes over from another widget waits for a clear movement so that taps stay taps.
    const bool sameWidget = press == drag;
    if (!sameWidget && glm::distance(position, it->second.pressPosition) < kDragThresholdPixels)
      return;
    it->second.dragging = true;
    const UiPointerEvent e = event(id, it->second, position, delta);
    if (press && !sameWidget) {
      it->second.press.reset();
      press->fireRelease(e, true);
    }
    drag->fireDragStart(e);
  }
  auto again = m_pointers.find(id);
  if (again == m_pointers.end()) return;
  if (Widget* w = again->second.drag.get()) w->fireDrag(event(id, again->second, position, delta));
}

void UiSystem::pointerUp(int id, Vec2 position) {
  m_lastPositions[id] = position;
  auto it = m_pointers.find(id);
  if (it == m_pointers.end()) return;
  const Pointer p = it->second;
  m_pointers.erase(it);
  const UiPointerEvent e = event(id, p, position, position - p.lastPosition);
  if (p.dragging)
    if (Widget* w = p.drag.get()) w->fireDragEnd(e);
  Widget* press = p.press.get();
  if (!press) return;
  press->fireRelease(e, false);
  // A click is a release over the widget that took the press.
  updateLayout();
  if (press == p.press.get() && pressHandler(hit(position)) == press) press->fireClick(e);
}

void UiSystem::pointerCancel(int id) {
  auto it = m_pointers.find(id);
  if (it == m_pointers.end()) return;
  const Pointer p = it->second;
  m_pointers.erase(it);
  const UiPointerEvent e = event(id, p, p.lastPosition, Vec2(0.0f));
  if (p.dragging)
    if (Widget* w = p.drag.get()) w->fireDragEnd(e);
  if (Widget* w = p.press.get()) w->fireRelease(e, true);
}

bool UiSystem::focusCandidate(Widget* w) const {
  if (!w || !w->m_visible || !w->interactable() || !w->focusable()) return false;
  // Only what the player could press right now: nothing covers its centre.
  return pressHandler(hit(w->windowCenter())) == w;
}

void UiSystem::moveFocus(UiDirection direction) {
  updateLayout();
  Widget* current = m_focus.get();
  if (current && !focusCandidate(current)) current = nullptr;
  if (current && current->navigate(direction)) return;

  std::vector<Widget*> candidates;
  for (const Ref<Widget>& r : m_order)
    if (Widget* w = r.get(); w != current && focusCandidate(w)) candidates.push_back(w);
  if (candidates.empty()) return;

  if (!current) {
    // Start at the top-left control, reading order: rows first.
    Widget* best = candidates.front();
    for (Widget* w : candidates) {
      const Vec2 a = w->windowCenter(), b = best->windowCenter();
      if (a.y < b.y - 1.0f || (std::fabs(a.y - b.y) <= 1.0f && a.x < b.x)) best = w;
    }
    m_focus = best;
    return;
  }
  const Vec2 dir = direction == UiDirection::Left    ? Vec2(-1, 0)
                   : direction == UiDirection::Right ? Vec2(1, 0)
                   : direction == UiDirection::Up    ? Vec2(0, -1)
                                                     : Vec2(0, 1);  // window y points down
  const Vec2 from = current->windowCenter();
  Widget* best = nullptr;
  float bestScore = std::numeric_limits<float>::infinity();
  for (Widget* w : candidates) {
    const Vec2 d = w->windowCenter() - from;
    const float along = glm::dot(d, dir);
    if (along <= 1.0f) continue;
    // Sideways distance counts double, so the control straight ahead beats a nearer one off
    // to the side.
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    const float score = along + 2.0f * across;
    if (score < bestScore) {
      bestScore = score;
      best = w;
    }
  }
  if (best) m_focus = best;
}

bool UiSystem::submit() {
  updateLayout();
  Widget* w = m_focus.get();
  if (!focusCandidate(w)) return false;
  UiPointerEvent e;
  e.pointerId = -1;
  e.position = e.pressPosition = w->windowCenter();
  w->fireClick(e);
  return true;
}

}  // namespace cs
