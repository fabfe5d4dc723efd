#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace cs {

/// Base of everything that lives in a scene (game objects and their components). Carries a name
/// and a liveness token that `Ref` watches, so that a stale reference reads as null instead of
/// dangling.
class Object {
 public:
  Object() = default;
  explicit Object(std::string name) : m_name(std::move(name)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return m_name; }
  void setName(std::string name) { m_name = std::move(name); }

  /// True once the object was destroyed (or marked for destruction at the end of the frame).
  bool destroyed() const { return !m_alive; }

 protected:
  /// Marks the object dead: every `Ref` to it reads null from now on.
  void markDestroyed() { m_alive.reset(); }

 private:
  template <class T>
  friend class Ref;
  friend class Engine;      // marks objects destroyed when it destroys them
  friend class GameObject;  // marks its components with itself
  std::string m_name;
  std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

/// A non-owning reference to an `Object` (or a subclass) that detects destruction: `get()` is null
/// once the object was destroyed, even if its memory was reused. Copyable, cheap, safe to hold in
/// static state across scene loads.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT(google-explicit-constructor): a reference is made from a pointer
    if (object && static_cast<const Object*>(object)->m_alive) {
      m_ptr = object;
      m_alive = static_cast<const Object*>(object)->m_alive;
    }
  }
  Ref(T& object) : Ref(&object) {}  // NOLINT(google-explicit-constructor)
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}  // NOLINT

  /// The object, or null when it was never set or has been destroyed.
  T* get() const { return m_alive.expired() ? nullptr : m_ptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() {
    m_ptr = nullptr;
    m_alive.reset();
  }

 private:
  T* m_ptr = nullptr;
  std::weak_ptr<const bool> m_alive;
};

}  // namespace cs
