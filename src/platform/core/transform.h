#pragma once

#include <vector>

#include "platform/core/math.h"

namespace cs {

class GameObject;

/// Told when the world pose of a watched object may have changed: its transform, or one of its
/// ancestors', was written, or it was re-parented. Lets a system that mirrors many still objects
/// (physics' static ground, a renderer's cached culling box) look only at those that moved
/// instead of at all of them every step.
class TransformWatcher {
 public:
  virtual ~TransformWatcher() = default;
  virtual void transformMoved(GameObject& object) = 0;
};

/// Position, rotation and scale of a game object relative to its parent (or the world for a
/// root). World values are derived through the parent chain on every call, so they are always
/// current; setting a world value converts it into the local one.
class Transform {
 public:
  explicit Transform(GameObject& owner) : m_owner(owner) {}

  GameObject& gameObject() const { return m_owner; }
  Transform* parent() const;

  const Vec3& localPosition() const { return m_localPosition; }
  const Quat& localRotation() const { return m_localRotation; }
  const Vec3& localScale() const { return m_localScale; }
  void setLocalPosition(const Vec3& p) {
    m_localPosition = p;
    moved();
  }
  void setLocalRotation(const Quat& q) {
    m_localRotation = glm::normalize(q);
    moved();
  }
  void setLocalScale(const Vec3& s) {
    m_localScale = s;
    moved();
  }
  /// Local rotation as Euler angles in degrees (see `quatFromEulerDegrees`).
  Vec3 localEulerAngles() const;
  void setLocalEulerAngles(const Vec3& degrees);

  Vec3 position() const;
  Quat rotation() const;
  /// Product of the scales up the chain (exact for unrotated or uniformly scaled parents).
  Vec3 lossyScale() const;
  void setPosition(const Vec3& worldPosition);
  void setRotation(const Quat& worldRotation);
  Vec3 eulerAngles() const;
  void setEulerAngles(const Vec3& degrees);
  void setPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation);

  /// World-space axes of the object: local +Z, +X and +Y.
  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;

  Mat4 localMatrix() const;
  Mat4 localToWorld() const;
  Mat4 worldToLocal() const;

  Vec3 transformPoint(const Vec3& localPoint) const;
  Vec3 inverseTransformPoint(const Vec3& worldPoint) const;
  /// Directions ignore scale.
  Vec3 transformDirection(const Vec3& localDirection) const;
  Vec3 inverseTransformDirection(const Vec3& worldDirection) const;

  /// Moves by `delta`, in world space when `world`, else along the local axes.
  void translate(const Vec3& delta, bool world = false);
  /// Rotates by Euler degrees about the local axes (or the world axes when `world`).
  void rotate(const Vec3& eulerDegrees, bool world = false);
  /// Turns +Z towards `target` with `worldUp` as the up hint.
  void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

  /// `watcher` hears of every change to this object's world pose until `unwatch`. An object may
  /// have several watchers (physics and the renderer both mirror a still prop), each told once
  /// per change however often it watches; each `watch` needs its `unwatch`, before the object or
  /// the watcher goes. An unwatched tree pays one test per write.
  void watch(TransformWatcher& watcher);
  void unwatch(TransformWatcher& watcher);

 private:
  friend class GameObject;
  void moved() {
    if (m_watchedBelow > 0) tellWatchers();
  }
  /// Tells the watchers at and below this object.
  void tellWatchers();
  /// Adds `count` to the watched counts of this object and every ancestor.
  void addWatchedBelow(int count);

  struct Watch {
    TransformWatcher* watcher;
    int count;  ///< `watch` calls by this watcher not yet undone
  };

  GameObject& m_owner;
  std::vector<Watch> m_watchers;  ///< in the order they first watched
  int m_watchedBelow = 0;         ///< watches on this object and every descendant
  Vec3 m_localPosition{0.0f};
  Quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 m_localScale{1.0f};
};

}  // namespace cs
