#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/events.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace cs {

class Engine;
class GameObject;
class Transform;

/// A behaviour attached to a game object. The engine calls the lifecycle operations in the
/// order documented in docs/frame_order.md:
/// - `awake` once, when the object first becomes active in the hierarchy (at creation if it is);
/// - `onEnable` every time the component becomes active and enabled;
/// - `start` once, before the first `update` or `fixedUpdate` while active and enabled;
/// - `fixedUpdate` every physics step (0.02 s of game time), `update` and `lateUpdate` every
///   frame, only while active and enabled;
/// - `onDisable` when it stops being active and enabled, `onDestroy` when destroyed (if it had
///   been awoken).
/// Physics callbacks reach every active component of an object whose collider takes part.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *m_gameObject; }
  Transform& transform() const;
  Engine& engine() const;

  bool enabled() const { return m_enabled; }
  void setEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  /// Rises with every component the engine adds: the order `Engine::findComponents` and
  /// `ComponentList` keep.
  uint64_t creationOrder() const { return m_creationOrder; }

  /// Starts `routine` on this component; it runs at once up to its first wait. Returns an
  /// invalid handle (and does not run) when the component is not active and enabled.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  /// Calls this component's operation `name` after `delaySeconds` of game time (0: at the end of
  /// this frame's routines). Unknown names are logged and ignored when due.
  void invoke(std::string_view name, float delaySeconds);
  /// Calls `name` after `delaySeconds`, then every `repeatSeconds`.
  void invokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds);
  /// Cancels pending invocations of `name` (all of them when `name` is empty).
  void cancelInvoke(std::string_view name = {});
  bool isInvoking(std::string_view name) const;

  /// Calls the operation `name` now; false when this component has no such operation.
  bool callOperation(std::string_view name);
  bool hasOperation(std::string_view name) const;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  /// The program went to the background (`paused`: the window lost the focus or was minimised)
  /// or came back. Heard once per change by every active, enabled component, between frames.
  virtual void onApplicationPause(bool /*paused*/) {}

  virtual void onTriggerEnter(const TriggerEvent&) {}
  virtual void onTriggerExit(const TriggerEvent&) {}
  virtual void onCollisionEnter(const CollisionEvent&) {}
  virtual void onCollisionStay(const CollisionEvent&) {}
  virtual void onCollisionExit(const CollisionEvent&) {}

 protected:
  /// For components with no `fixedUpdate`, `update` or `lateUpdate` of their own (colliders,
  /// renderers, lights), called in their constructor: the engine's walks of those phases pass
  /// them by, so a scene of many still things costs nothing there. A subclass that adds one of
  /// those phases must not inherit it.
  void skipFramePhases() { m_framePhases = false; }

  /// Makes `fn` callable by name (button actions, `invoke`, `GameObject::sendMessage`).
  void registerOperation(std::string name, std::function<void()> fn);

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* m_gameObject = nullptr;
  uint64_t m_creationOrder = 0;
  bool m_enabled = true;
  bool m_framePhases = true;  ///< walked in fixedUpdate, update and lateUpdate
  bool m_awoken = false;
  bool m_started = false;
  bool m_enabledState =
      false;  ///< last active-and-enabled state reported through onEnable/onDisable
  std::vector<std::pair<std::string, std::function<void()>>> m_operations;
};

}  // namespace cs
