/*
 * Stores position, rotation and scale relative to the parent and works out world values on request
 * by walking up the parent chain, so a query costs more the deeper the object sits. World setters
 * convert into the parent's space, store the local value and then call moved(). For watchers, each
 * transform counts the watches on itself and below it, which lets tellWatchers skip branches that
 * have none.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace cs {

Transform* Transform::parent() const {
  GameObject* p = m_owner.parent();
  return p ? &p->transform() : nullptr;
}

Vec3 Transform::localEulerAngles() const {
  return eulerDegreesFromQuat(m_localRotation);
}
void Transform::setLocalEulerAngles(const Vec3& degrees) {
  m_localRotation = quatFromEulerDegrees(degrees);
  moved();
}

// A point is scaled first, then rotated, then moved: with scale 2, no rotation and position (5, 0,
// 0), the point (1, 0, 0) lands on (7, 0, 0).
Mat4 Transform::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), m_localPosition);
  m *= glm::toMat4(m_localRotation);
  return glm::scale(m, m_localScale);
}

Mat4 Transform::localToWorld() const {
  const Transform* p = parent();
  return p ? p->localToWorld() * localMatrix() : localMatrix();
}

// Needs a non-zero scale on every level up to the root; a zero makes the matrix singular.
Mat4 Transform::worldToLocal() const {
  return glm::inverse(localToWorld());
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(m_localPosition) : m_localPosition;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? glm::normalize(p->rotation() * m_localRotation) : m_localRotation;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  // The product ignores rotation, so it is exact only while the axes line up. Under a parent
  // scaled (2, 1, 1), a child turned 90 degrees about Z still reports 2 for x, though its x axis
  // lies along the parent's unscaled y.
  return p ? p->lossyScale() * m_localScale : m_localScale;
}

void Transform::setPosition(const Vec3& worldPosition) {
  const Transform* p = parent();
  m_localPosition = p ? p->inverseTransformPoint(worldPosition) : worldPosition;
  moved();
}

void Transform::setRotation(const Quat& worldRotation) {
  const Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  m_localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * worldRotation : worldRotation);
  moved();
}

Vec3 Transform::eulerAngles() const {
  return eulerDegreesFromQuat(rotation());
}
void Transform::setEulerAngles(const Vec3& degrees) {
  setRotation(quatFromEulerDegrees(degrees));
}

void Transform::setPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation) {
  setPosition(worldPosition);
  setRotation(worldRotation);
}

Vec3 Transform::forward() const {
  return rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::right() const {
  return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::up() const {
  return rotation() * Vec3(0, 1, 0);
}

Vec3 Transform::transformPoint(const Vec3& localPoint) const {
  return Vec3(localToWorld() * Vec4(localPoint, 1.0f));
}
Vec3 Transform::inverseTransformPoint(const Vec3& worldPoint) const {
  return Vec3(worldToLocal() * Vec4(worldPoint, 1.0f));
}
// Only rotation applies, so the length is kept whatever the scale.
Vec3 Transform::transformDirection(const Vec3& localDirection) const {
  return rotation() * localDirection;
}
Vec3 Transform::inverseTransformDirection(const Vec3& worldDirection) const {
  return glm::inverse(rotation()) * worldDirection;
}

void Transform::translate(const Vec3& delta, bool world) {
  if (world) {
    setPosition(position() + delta);
  } else {
    // The delta follows the object's own axes but is measured in the parent's units; its own scale
    // does not stretch it.
    m_localPosition += m_localRotation * delta;
    moved();
  }
}

void Transform::rotate(const Vec3& eulerDegrees, bool world) {
  const Quat q = quatFromEulerDegrees(eulerDegrees);
  if (world) {
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    setRotation(q * rotation());
  } else {
    m_localRotation = glm::normalize(m_localRotation * q);
    moved();
  }
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 dir = target - position();
  // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  const Vec3 f = glm::normalize(dir);
  Vec3 up = worldUp;
  // Within about 0.8 degrees of parallel, `up` can no longer fix the roll. With Y as worldUp,
  // looking straight down uses +Z instead.
  if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = Vec3(0, 0, 1);
  // quatLookAtLH builds a rotation whose +Z looks along f with +Y near `up`.
  setRotation(glm::quatLookAtLH(f, up));
}

void Transform::watch(TransformWatcher& watcher) {
  // A watcher added twice keeps one entry with count 2: it is told once per move and needs two
  // unwatch calls.
  const auto it = std::find_if(m_watchers.begin(), m_watchers.end(),
                               [&](const Watch& w) { return w.watcher == &watcher; });
  if (it != m_watchers.end())
    ++it->count;
  else
    m_watchers.push_back({&watcher, 1});
  addWatchedBelow(1);
}

void Transform::unwatch(TransformWatcher& watcher) {
  const auto it = std::find_if(m_watchers.begin(), m_watchers.end(),
                               [&](const Watch& w) { return w.watcher == &watcher; });
  // Returning before the counters change keeps them balanced when the watcher was not registered.
  if (it == m_watchers.end()) return;
  if (--it->count == 0) m_watchers.erase(it);
  addWatchedBelow(-1);
}

void Transform::addWatchedBelow(int count) {
  // The sums hold only while the ancestors stay the same, so reparenting has to carry this count
  // from the old chain to the new one.
  for (Transform* t = this; t; t = t->parent()) t->m_watchedBelow += count;
}

void Transform::tellWatchers() {
  // By index, and each watcher looked up afresh: a watcher told may stop watching.
  for (std::size_t i = 0; i < m_watchers.size(); ++i) {
    TransformWatcher* w = m_watchers[i].watcher;
    w->transformMoved(m_owner);
    // If the watcher removed itself, the next one slid into slot i, so the index steps back to
    // visit it. At 0 the unsigned index wraps and ++i brings it back to 0.
    if (i < m_watchers.size() && m_watchers[i].watcher != w) --i;
  }
  const std::vector<GameObject*>& children = m_owner.children();
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i]->transform().m_watchedBelow > 0) children[i]->transform().tellWatchers();
}

}  // namespace cs
