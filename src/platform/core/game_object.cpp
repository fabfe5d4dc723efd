/*
 * Keeps the object tree consistent and turns changes in it into component callbacks. Switching an
 * object on or off, or moving it to another parent, can lead to refreshActivation, which compares
 * the state each component last had with the one it should have and calls back only on a
 * difference. New components take a shorter path through attach. Callbacks may re-enter this code,
 * so the state flags are written before the callback that announces them.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace cs {

GameObject::GameObject(Engine& engine, std::string name)
    : Object(std::move(name)), m_engine(engine), m_transform(*this) {}

GameObject::~GameObject() = default;

// A destroyed ancestor counts as inactive, so a subtree stops being active as soon as something
// above it is marked.
bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->m_parent)
    if (!o->m_activeSelf || o->destroyed()) return false;
  return true;
}

void GameObject::setActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  // Under an inactive parent this changes no component: each one's wanted state stays false until
  // the parent comes back.
  refreshActivation();
}

void GameObject::setLayerRecursively(int layer) {
  m_layer = layer;
  for (auto* child : m_children) child->setLayerRecursively(layer);
}

void GameObject::refreshActivation() {
  const bool objectActive = activeInHierarchy();
  // Iterate by index: a callback may add components to this object.
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i].get();
    if (c->destroyed()) continue;
    if (objectActive && !c->m_awoken) {
      c->m_awoken = true;
      c->awake();
      // If awake switched the object off, a nested refresh has already handled it and objectActive
      // is out of date; carrying on would enable components of an inactive object.
      if (c->destroyed() || !activeInHierarchy()) return;
    }
    const bool shouldRun = objectActive && c->m_enabled;
    if (shouldRun != c->m_enabledState && c->m_awoken) {
      c->m_enabledState = shouldRun;
      if (shouldRun) {
        m_engine.componentActivated(*c);
        c->onEnable();
      } else {
        // Deactivating stops what the component was running across frames.
        m_engine.routines().stopAll(*c);
        m_engine.componentDeactivated(*c);
        c->onDisable();
      }
    }
  }
  // Copy: callbacks may re-parent children.
  const auto children = m_children;
  for (auto* child : children)
    if (!child->destroyed()) child->refreshActivation();
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.m_gameObject = this;
  m_components.push_back(std::move(component));
  m_engine.registerComponent(c);
  if (activeInHierarchy()) {
    c.m_awoken = true;
    c.awake();
    // awake may itself have triggered a refresh that enabled this component; testing
    // m_enabledState keeps onEnable from running twice.
    if (!c.destroyed() && c.m_enabled && activeInHierarchy() && !c.m_enabledState) {
      c.m_enabledState = true;
      m_engine.componentActivated(c);
      c.onEnable();
    }
  }
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  if (parent == m_parent) return;
  // Walks up from the new parent; meeting this object would mean a cycle, on which every walk
  // along the parents would loop forever.
  for (GameObject* p = parent; p; p = p->m_parent) {
    if (p == this) {
      Log::error("GameObject::setParent: " + name() +
                 " cannot become a child of its own descendant");
      return;
    }
  }
  // Pose and activity are read before the links change, while they still describe the old place in
  // the tree.
  const Vec3 worldPos = m_transform.position();
  const Quat worldRot = m_transform.rotation();
  const bool wasActive = activeInHierarchy();
  // The watches below this object move with it to its new ancestors.
  const int watched = m_transform.m_watchedBelow;
  if (m_parent) m_parent->m_transform.addWatchedBelow(-watched);
  if (parent) parent->m_transform.addWatchedBelow(watched);
  if (m_parent) {
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    m_engine.m_roots.erase(std::remove(m_engine.m_roots.begin(), m_engine.m_roots.end(), this),
                           m_engine.m_roots.end());
  }
  m_parent = parent;
  if (parent) {
    parent->m_children.push_back(this);
  } else {
    m_engine.m_roots.push_back(this);
  }
  if (keepWorld) {
    m_transform.setPosition(worldPos);
    m_transform.setRotation(worldRot);
  }
  // Scale, or the whole pose without keepWorld, follows the new parent.
  m_transform.moved();
  // Moving from an active parent to an inactive one gives true then false, so the subtree is
  // disabled; equal values need no callbacks.
  if (wasActive != activeInHierarchy()) refreshActivation();
}

// For "Panel/OkButton" the first pass matches "Panel" and leaves "OkButton"; the second finds no
// slash, empties the path and ends the loop. An empty path returns this object itself.
GameObject* GameObject::find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto* child : current->m_children) {
      if (!child->destroyed() && child->name() == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

// A match deep under the first child wins over a direct child that comes later.
GameObject* GameObject::findDeep(std::string_view name) const {
  for (auto* child : m_children) {
    if (child->destroyed()) continue;
    if (child->name() == name) return child;
    if (auto* found = child->findDeep(name)) return found;
  }
  return nullptr;
}

std::string GameObject::path() const {
  return m_parent ? m_parent->path() + "/" + name() : name();
}

int GameObject::sendMessage(std::string_view name) {
  int called = 0;
  for (std::size_t i = 0; i < m_components.size(); ++i) {
    Component* c = m_components[i].get();
    if (!c->destroyed() && c->callOperation(name)) ++called;
  }
  return called;
}

// Only marks: nothing is freed here, so pointers held by callers further up the stack stay usable
// while every Ref already reads null.
void GameObject::markDestroyedTree() {
  for (auto* child : m_children) child->markDestroyedTree();
  for (auto& c : m_components) {
    c->markDestroyed();
    m_engine.componentDeactivated(*c);
  }
  markDestroyed();
}

}  // namespace cs
