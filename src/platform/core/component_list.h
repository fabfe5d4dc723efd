#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace cs {

namespace detail {

/// What the engine sees of a `ComponentList` of any type.
class ComponentListBase {
 public:
  virtual ~ComponentListBase() = default;
  /// `component` has just become active and enabled: it joins when it is of the list's type.
  virtual void join(Component& component) = 0;
  /// `component` has just stopped being active and enabled (or is being destroyed).
  virtual void leave(Component& component) = 0;
};

}  // namespace detail

/// The active and enabled components of one type, in creation order, kept up to date by the
/// engine as components are added, enabled, disabled, activated with their objects, re-parented
/// and destroyed: reading it costs what it holds, not what the scene holds. A component marked
/// for destruction leaves at once, as `Engine::findComponents` stops seeing it. Get one with
/// `Engine::activeComponents<T>()`; it lives as long as the engine.
template <class T>
class ComponentList final : public detail::ComponentListBase {
 public:
  const std::vector<T*>& items() const { return m_items; }
  typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
  typename std::vector<T*>::const_iterator end() const { return m_items.end(); }
  std::size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  /// The first in creation order, or null.
  T* first() const { return m_items.empty() ? nullptr : m_items.front(); }

  void join(Component& component) override {
    T* t = dynamic_cast<T*>(&component);
    if (!t) return;
    const auto at = position(component.creationOrder());
    if (at != m_items.end() && *at == t) return;
    m_items.insert(at, t);
  }
  void leave(Component& component) override {
    T* t = dynamic_cast<T*>(&component);
    if (!t) return;
    const auto at = position(component.creationOrder());
    if (at != m_items.end() && *at == t) m_items.erase(at);
  }

 private:
  typename std::vector<T*>::iterator position(uint64_t order) {
    return std::lower_bound(m_items.begin(), m_items.end(), order, [](const T* item, uint64_t o) {
      return static_cast<const Component*>(item)->creationOrder() < o;
    });
  }
  std::vector<T*> m_items;
};

}  // namespace cs
