#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/component_list.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"

namespace cs {

class Engine;

/// A part of the engine that takes its turn in the frame (input, physics, UI, rendering, audio).
/// Subsystems run in the order they were added.
class EngineSubsystem {
 public:
  virtual ~EngineSubsystem() = default;
  /// Step 1 of the frame: read input, dispatch UI events.
  virtual void beginFrame(Engine&) {}
  /// After every component's `fixedUpdate` of one fixed step: the physics step and its callbacks.
  virtual void fixedStep(Engine&, float /*dt*/) {}
  /// After `lateUpdate`: rendering, audio.
  virtual void endFrame(Engine&) {}
  /// Before a scene load destroys the old scene's objects.
  virtual void beforeSceneUnload(Engine&) {}
};

/// Everything an engine instance owns: objects, time, resources, scenes, routines, tweens,
/// randomness, the clock and the services (physics world, renderer, save store...) that the
/// platform hands in at start-up. No process-wide state: tests make as many as they like.
class Engine {
 public:
  struct Desc {
    uint64_t seed = 1;
    std::filesystem::path assetRoot;  ///< data folder; empty for the built-in default
    std::unique_ptr<Clock> clock;     ///< null: the system clock
  };
  Engine();
  explicit Engine(Desc desc);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return m_time; }
  const Time& time() const { return m_time; }
  Resources& resources() { return m_resources; }
  Random& random() { return m_random; }
  Clock& clock() { return *m_clock; }
  SceneManager& scenes() { return m_scenes; }
  TweenSystem& tweens() { return m_tweens; }
  RoutineScheduler& routines() { return m_routines; }

  /// Creates an active object at the origin, a root unless `parent` is given.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  /// Creates a copy of a prefab; null when no prefab has that path.
  GameObject* instantiate(std::string_view prefabPath);
  /// Destroys the object and its subtree at the end of the frame; `Ref`s read null at once.
  void destroy(GameObject& object);
  /// Destroys one component at the end of the frame.
  void destroy(Component& component);
  /// Destroys at once (not while the object's own callbacks are on the stack).
  void destroyImmediate(GameObject& object);
  /// Keeps a root object (and its subtree) across scene loads.
  void dontDestroyOnLoad(GameObject& object);

  /// The first active root-down object with this name, or a path "Root/Child".
  GameObject* find(std::string_view nameOrPath) const;
  std::vector<GameObject*> findWithTag(std::string_view tag) const;
  /// Active, enabled components of type T in creation order.
  template <class T>
  T* findComponent() const {
    for (auto* c : m_components)
      if (c && !c->destroyed() && c->isActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* c : m_components)
      if (c && !c->destroyed() && (includeInactive || c->isActiveAndEnabled()))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  /// The active, enabled components of type T in creation order (what `findComponents` returns),
  /// kept up to date as they change instead of searched for: for whoever reads them every frame
  /// or step. The first call for a type gathers them once.
  template <class T>
  const ComponentList<T>& activeComponents() {
    auto& slot = m_componentLists[std::type_index(typeid(T))];
    if (!slot) {
      auto list = std::make_unique<ComponentList<T>>();
      for (Component* c : m_components)
        if (c && !c->destroyed() && c->m_enabledState) list->join(*c);
      slot = std::move(list);
      m_componentListOrder.push_back(slot.get());
    }
    return static_cast<const ComponentList<T>&>(*slot);
  }

  std::vector<GameObject*> roots() const;
  std::size_t objectCount() const;

  /// Services handed in at start-up, one per type; null when absent. Not owned.
  template <class T>
  void setService(T* service) {
    m_services[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* service() const {
    auto it = m_services.find(std::type_index(typeid(T)));
    return it == m_services.end() ? nullptr : static_cast<T*>(it->second);
  }

  /// Subsystems take their turns in the frame in the order added. Not owned; remove before
  /// destroying one.
  void addSubsystem(EngineSubsystem& subsystem);
  void removeSubsystem(EngineSubsystem& subsystem);

  /// Runs one frame that took `realSeconds` of wall time, in the order of docs/frame_order.md.
  void frame(float realSeconds);

  /// While on, every frame measures the processor time of this thread spent in the whole frame
  /// and in each subsystem's turns (off by default: it costs a clock reading per turn).
  void setTimingEnabled(bool enabled);
  bool timingEnabled() const { return m_timing; }
  /// Processor seconds of the last timed frame, in total and in `subsystem`'s turns (0 for a
  /// subsystem the engine does not run).
  double frameCpuSeconds() const { return m_frameCpu; }
  double subsystemCpuSeconds(const EngineSubsystem& subsystem) const;
  /// Runs fixed steps only (no frame): for physics tests that simulate a number of steps.
  void fixedSteps(int count);

  /// The program goes to the background or comes back (the window loop's focus and minimise
  /// events, a script's `app-pause`). Every active, enabled component hears
  /// `onApplicationPause` once per change: a second pause while paused tells nobody.
  void setApplicationPaused(bool paused);
  bool applicationPaused() const { return m_applicationPaused; }

  void quit() { m_quitRequested = true; }
  bool quitRequested() const { return m_quitRequested; }

  /// Destroys every object, kept ones included (shutdown, or a test's clean slate).
  void clear();

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  void registerComponent(Component& component);
  /// The component's active-and-enabled state just changed (or it is being destroyed).
  void componentActivated(Component& component);
  void componentDeactivated(Component& component);
  void runFixedStep();
  void runStarts();
  void flushDestroyed();
  void unloadScene();
  void destroyTree(GameObject& object);
  void eraseObject(GameObject* object);
  void runDestroyCallbacks(GameObject& object);
  void compactComponents();
  void forgetDestroyedComponents();
  /// Runs `turn` on subsystem `index`, adding its processor time to it when timing.
  template <class Turn>
  void runTurn(std::size_t index, Turn&& turn);

  Time m_time;
  Resources m_resources;
  Random m_random;
  std::unique_ptr<Clock> m_clock;
  SceneManager m_scenes;
  TweenSystem m_tweens;
  RoutineScheduler m_routines;
  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> m_objects;
  std::vector<GameObject*> m_roots;
  std::vector<Component*> m_components;  ///< creation order; null where destroyed
  /// Those of m_components that take part in fixedUpdate, update and lateUpdate.
  std::vector<Component*> m_phaseComponents;
  std::vector<Component*> m_unstarted;  ///< not started yet, in creation order
  bool m_componentsNulled = false;      ///< the lists above hold nulls to compact
  std::vector<GameObject*> m_pendingDestroy;
  std::vector<Component*> m_pendingComponentDestroy;
  std::vector<EngineSubsystem*> m_subsystems;
  std::unordered_map<std::type_index, std::unique_ptr<detail::ComponentListBase>> m_componentLists;
  std::vector<detail::ComponentListBase*> m_componentListOrder;
  uint64_t m_nextCreationOrder = 1;
  std::vector<double> m_subsystemCpu;  ///< last timed frame, by subsystem, in m_subsystems order
  bool m_timing = false;
  double m_frameCpu = 0.0;
  std::unordered_map<std::type_index, void*> m_services;
  bool m_quitRequested = false;
  bool m_applicationPaused = false;
  bool m_clearing = false;
};

}  // namespace cs
