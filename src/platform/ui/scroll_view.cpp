#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace cs {
namespace {

// Rate (per second) at which a centring glide closes the remaining distance: about 0.3 s to
// settle, quick enough to feel snappy, slow enough to read as a glide.
constexpr float kCenterRate = 12.0f;
// Time constant of the release-speed estimate: the last few frames of a drag count most.
constexpr float kVelocitySmoothing = 0.05f;
// Below this speed (design pixels per second) a glide stops.
constexpr float kStopSpeed = 1.0f;

float expApproach(float dt, float rate) {
  return 1.0f - std::exp(-dt * rate);
}

}  // namespace

Vec2 ScrollView::offset() const {
  if (!m_content) return Vec2(0.0f);
  const Vec3& p = m_content->transform().localPosition();
  return {p.x, p.y};
}

void ScrollView::setOffset(Vec2 offset) {
  if (!m_content) return;
  Transform& t = m_content->transform();
  t.setLocalPosition({offset.x, offset.y, t.localPosition().z});
}

bool ScrollView::childCenter(const GameObject& child, Vec2& center) const {
  const Widget* content = m_content ? m_content->getComponent<Widget>() : nullptr;
  const Widget* w = child.getComponent<Widget>();
  if (!content || !w || !content->laidOut() || !w->laidOut()) return false;
  // Both placements come from the same layout pass, so their relation holds even if the content
  // has been moved since.
  center = content->toWindow().inverse().apply(w->windowCenter());
  return true;
}

bool ScrollView::offsetFor(const GameObject& child, Vec2& out) const {
  Vec2 c;
  const Widget* content = m_content ? m_content->getComponent<Widget>() : nullptr;
  if (!content || !childCenter(child, c)) return false;
  const Vec2 wanted = rect().center() - content->layoutOrigin() - c;
  const Vec2 mask = axes();
  out = wanted * mask + offset() * (Vec2(1.0f) - mask);
  return true;
}

Vec2 ScrollView::offsetFromCenter(const GameObject& child) const {
  Vec2 c;
  const Widget* content = m_content ? m_content->getComponent<Widget>() : nullptr;
  if (!content || !childCenter(child, c)) return Vec2(0.0f);
  return content->layoutOrigin() + offset() + c - rect().center();
}

void ScrollView::offsetRange(Vec2& lo, Vec2& hi) const {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  lo = Vec2(-kInf);
  hi = Vec2(kInf);
  const Widget* content = m_content ? m_content->getComponent<Widget>() : nullptr;
  if (!content || !content->laidOut()) return;
  const UiAffine fromWindow = content->toWindow().inverse();
  bool any = false;
  UiRect bounds;
  Vec2 firstCenter(kInf), lastCenter(-kInf);
  for (GameObject* child : m_content->children()) {
    if (!child->activeSelf() || child->destroyed()) continue;
    const Widget* w = child->getComponent<Widget>();
    if (!w || !w->laidOut()) continue;
    const UiRect wr = w->windowRect();
    const Vec2 a = fromWindow.apply(wr.min), b = fromWindow.apply(wr.max);
    const UiRect r{glm::min(a, b), glm::max(a, b)};
    bounds = any ? bounds.unite(r) : r;
    firstCenter = glm::min(firstCenter, r.center());
    lastCenter = glm::max(lastCenter, r.center());
    any = true;
  }
  if (!any) return;
  const Vec2 origin = content->layoutOrigin();
  const UiRect view = rect();
  if (m_centerOnRelease) {
    // A chooser: the middle of the view may travel from the first child's centre to the last's.
    lo = view.center() - origin - lastCenter;
    hi = view.center() - origin - firstCenter;
    return;
  }
  for (int axis = 0; axis < 2; ++axis) {
    if (bounds.size()[axis] > view.size()[axis]) {
      lo[axis] = view.max[axis] - origin[axis] - bounds.max[axis];
      hi[axis] = view.min[axis] - origin[axis] - bounds.min[axis];
    } else {
      // Content shorter than the view rests at the start: the left edge, or the top.
      const float rest =
          axis == 0 ? view.min.x - origin.x - bounds.min.x : view.max.y - origin.y - bounds.max.y;
      lo[axis] = hi[axis] = rest;
    }
  }
}

GameObject* ScrollView::nearestChild(Vec2 atOffset) const {
  if (!m_content) return nullptr;
  const Widget* content = m_content->getComponent<Widget>();
  if (!content) return nullptr;
  const Vec2 mask = axes();
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (GameObject* child : m_content->children()) {
    Vec2 c;
    if (!child->activeSelf() || child->destroyed() || !childCenter(*child, c)) continue;
    const Vec2 d = (content->layoutOrigin() + atOffset + c - rect().center()) * mask;
    const float dist = glm::length(d);
    if (dist < bestDistance) {
      bestDistance = dist;
      best = child;
    }
  }
  return best;
}

void ScrollView::centerOn(GameObject& child, bool immediate) {
  m_centerTarget = &child;
  m_centering = true;
  m_centerImmediate = immediate;
  m_velocity = Vec2(0.0f);
}

void ScrollView::dragPrepared(const UiPointerEvent&) {
  // A finger on a gliding list stops it; a centring glide goes on unless the finger drags.
  if (!m_centering) m_velocity = Vec2(0.0f);
}

void ScrollView::dragStarted(const UiPointerEvent&) {
  m_dragging = true;
  m_centering = false;
  m_centerTarget.reset();
  m_velocity = Vec2(0.0f);
  m_frameDrag = Vec2(0.0f);
}

void ScrollView::dragged(const UiPointerEvent& e) {
  if (!m_content) return;
  const Vec2 local = toWindow().inverse().applyVector(e.delta) * axes();
  Vec2 lo, hi;
  offsetRange(lo, hi);
  Vec2 off = offset();
  Vec2 applied = local;
  for (int axis = 0; axis < 2; ++axis) {
    const float next = off[axis] + local[axis];
    const float over = next < lo[axis] ? lo[axis] - next : next > hi[axis] ? next - hi[axis] : 0.0f;
    if (over > 0.0f) {
      // Past the end the content follows ever more reluctantly: half the finger's movement,
      // falling off as the stretch approaches the size of the view.
      const float viewSize = std::max(rect().size()[axis], 1.0f);
      applied[axis] = local[axis] * 0.5f * viewSize / (viewSize + 2.0f * over);
    }
  }
  off += applied;
  setOffset(off);
  m_frameDrag += applied;
}

void ScrollView::dragEnded(const UiPointerEvent&) {
  m_dragging = false;
  const Vec2 release = m_velocity * (m_momentumAmount / kDefaultMomentumAmount);
  if (m_centerOnRelease) {
    // Choose the child where the glide would have come to rest: the integral of a speed that
    // decays by `m_deceleration` per second is speed / -ln(rate).
    const float k = -std::log(std::clamp(m_deceleration, 1e-4f, 0.999f));
    GameObject* child = nearestChild(offset() + release / k);
    m_velocity = Vec2(0.0f);
    if (child) centerOn(*child);
    return;
  }
  m_velocity = release;
}

void ScrollView::update() {
  const float dt = engine().time().unscaledDelta();
  if (!m_content || dt <= 0.0f) return;
  if (m_dragging) {
    const Vec2 instant = m_frameDrag / dt;
    m_velocity += (instant - m_velocity) * (1.0f - std::exp(-dt / kVelocitySmoothing));
    m_frameDrag = Vec2(0.0f);
    return;
  }
  m_frameDrag = Vec2(0.0f);

  if (m_centering) {
    GameObject* target = m_centerTarget.get();
    Vec2 goal;
    if (!target) {
      m_centering = false;
    } else if (offsetFor(*target, goal)) {
      Vec2 off = offset();
      off = m_centerImmediate ? goal : off + (goal - off) * expApproach(dt, kCenterRate);
      if (glm::distance(off, goal) < 0.5f) {
        setOffset(goal);
        m_centering = false;
        if (onCentered) onCentered(*target);
      } else {
        setOffset(off);
      }
    }
    return;
  }

  Vec2 lo, hi;
  offsetRange(lo, hi);
  Vec2 off = offset();
  const Vec2 mask = axes();
  for (int axis = 0; axis < 2; ++axis) {
    if (mask[axis] == 0.0f) continue;
    const float bound = std::clamp(off[axis], lo[axis], hi[axis]);
    if (bound != off[axis]) {
      // Out past an end: the glide dies fast and a spring pulls the content back.
      off[axis] += m_velocity[axis] * dt;
      m_velocity[axis] *= std::exp(-dt * 25.0f);
      const float goal = std::clamp(off[axis], lo[axis], hi[axis]);
      off[axis] += (goal - off[axis]) * expApproach(dt, 3.0f / std::max(m_elasticity, 0.01f));
      if (std::fabs(goal - off[axis]) < 0.1f) off[axis] = goal;
      continue;
    }
    off[axis] += m_velocity[axis] * dt;
    m_velocity[axis] *= std::pow(std::clamp(m_deceleration, 0.0f, 1.0f), dt);
    if (std::fabs(m_velocity[axis]) < kStopSpeed) m_velocity[axis] = 0.0f;
  }
  setOffset(off);
}

}  // namespace cs
