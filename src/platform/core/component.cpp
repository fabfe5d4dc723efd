/*
 * Connects a component to its game object and, through that, to the engine's routine scheduler,
 * and keeps a table of operations callable by name. Routines and delayed calls are passed to the
 * scheduler with this component as their owner. The owning object must be set before transform or
 * engine is used.
 */
#include "platform/core/component.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace cs {

Transform& Component::transform() const {
  return m_gameObject->transform();
}
Engine& Component::engine() const {
  return m_gameObject->engine();
}

bool Component::isActiveAndEnabled() const {
  return m_enabled && !destroyed() && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // Before the component has an object, only the flag changes.
  if (m_gameObject) m_gameObject->refreshActivation();
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!isActiveAndEnabled() || !routine.valid()) return {};
  return engine().routines().start(*this, std::move(routine), engine().time());
}

void Component::stopRoutine(const RoutineHandle& handle) {
  engine().routines().stop(handle);
}
void Component::stopAllRoutines() {
  engine().routines().stopAll(*this);
}

void Component::invoke(std::string_view name, float delaySeconds) {
  // The negative interval belongs to a single call. invokeRepeating clamps its own to zero or
  // more, so the two stay distinct.
  engine().routines().addInvoke(*this, std::string(name), engine().time().time() + delaySeconds,
                                -1.0f);
}

void Component::invokeRepeating(std::string_view name, float delaySeconds, float repeatSeconds) {
  engine().routines().addInvoke(*this, std::string(name), engine().time().time() + delaySeconds,
                                std::max(repeatSeconds, 0.0f));
}

void Component::cancelInvoke(std::string_view name) {
  engine().routines().cancelInvoke(*this, name);
}

bool Component::isInvoking(std::string_view name) const {
  return m_gameObject && m_gameObject->engine().routines().isInvoking(*this, name);
}

void Component::registerOperation(std::string name, std::function<void()> fn) {
  for (auto& [n, f] : m_operations) {
    // Replacing in place keeps names unique, so a lookup can stop at its first match.
    if (n == name) {
      f = std::move(fn);
      return;
    }
  }
  m_operations.emplace_back(std::move(name), std::move(fn));
}

bool Component::hasOperation(std::string_view name) const {
  return std::any_of(m_operations.begin(), m_operations.end(),
                     [&](const auto& op) { return op.first == name; });
}

bool Component::callOperation(std::string_view name) {
  for (auto& [n, f] : m_operations) {
    if (n == name) {
      // Copy: the operation may re-register itself or destroy this component.
      auto fn = f;
      fn();
      // Leave without touching the table again: the call may have grown it or freed this
      // component.
      return true;
    }
  }
  return false;
}

}  // namespace cs
