#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace cs {

class Engine;

/// A node of the scene: a name, a tag, a layer, an active flag, a transform, a parent and
/// children, and the components that give it behaviour. Created and destroyed only through the
/// `Engine`, which owns it; everyone else holds a `Ref<GameObject>` or a plain reference for the
/// length of a call.
class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  Engine& engine() const { return m_engine; }
  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }

  const std::string& tag() const { return m_tag; }
  void setTag(std::string tag) { m_tag = std::move(tag); }
  bool compareTag(std::string_view tag) const { return m_tag == tag; }
  /// Layer 0..31, used by physics collision filters, raycast masks and camera culling.
  int layer() const { return m_layer; }
  void setLayer(int layer) { m_layer = layer; }
  /// Sets the layer of this object and every descendant.
  void setLayerRecursively(int layer);

  bool activeSelf() const { return m_activeSelf; }
  /// Active itself and every ancestor active.
  bool activeInHierarchy() const;
  /// Activating wakes and enables components of this subtree that are now active in the hierarchy;
  /// deactivating disables them and stops their routines.
  void setActive(bool active);

  GameObject* parent() const { return m_parent; }
  const std::vector<GameObject*>& children() const { return m_children; }
  /// Re-parents; `keepWorld` keeps the world position and rotation. Null makes it a root.
  void setParent(GameObject* parent, bool keepWorld = true);
  /// The descendant at a path of names separated by "/" ("Panel/OkButton"), or null.
  GameObject* find(std::string_view path) const;
  /// The first descendant (depth first, any depth) with this name, or null.
  GameObject* findDeep(std::string_view name) const;
  /// "Root/Child/This": the names from the root down.
  std::string path() const;

  /// Adds a component of type T built from `args`; it is awoken (and enabled) at once when the
  /// object is active in the hierarchy.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : m_components)
      if (!c->destroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
      if (!c->destroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Depth first from this object; inactive objects are skipped unless `includeInactive`.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* child : m_children)
      if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  /// Up the parent chain from this object.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->m_parent)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }

  /// Calls the operation `name` on every component of this object that has it; returns how many.
  int sendMessage(std::string_view name);

  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

 private:
  friend class Engine;
  friend class Component;
  void attach(std::unique_ptr<Component> component);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto* child : m_children) child->collectInChildren<T>(out, includeInactive);
  }
  /// Re-evaluates onEnable/onDisable (and first awake) for this subtree.
  void refreshActivation();
  void markDestroyedTree();

  Engine& m_engine;
  Transform m_transform;
  std::string m_tag = "Untagged";
  int m_layer = 0;
  bool m_activeSelf = true;
  bool m_dontDestroyOnLoad = false;
  GameObject* m_parent = nullptr;
  std::vector<GameObject*> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace cs
