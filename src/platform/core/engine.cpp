/*
 * Owns the game objects and drives each frame: clocks, starts, fixed steps, updates, routines,
 * tweens, late updates and subsystems, then destruction and scene changes. Objects live in one map
 * keyed by address, while the root, child and component lists hold plain pointers that must be
 * dropped before their target is freed. Destruction therefore has two stages: marking hides an
 * object at once, and the flush runs callbacks and frees memory. Loops that call out to components
 * go by index, since callbacks may add or destroy components.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <ctime>

#include "platform/core/log.h"

#ifndef CS_ASSET_ROOT
#define CS_ASSET_ROOT "assets"
#endif

namespace cs {

namespace {
std::filesystem::path defaultAssetRoot() {
  // The environment variable wins over the path compiled in.
  if (const char* env = std::getenv("COUNTERSTEER_ASSETS")) return env;
  return CS_ASSET_ROOT;
}
}  // namespace

namespace {
/// Processor seconds this thread has used.
double threadCpuSeconds() {
  timespec t{};
  // Processor time leaves out sleeping and waiting, so a blocked turn is charged only for its own
  // work.
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
}  // namespace

Engine::Engine() : Engine(Desc{}) {}

Engine::Engine(Desc desc)
    : m_resources(desc.assetRoot.empty() ? defaultAssetRoot() : desc.assetRoot),
      m_random(desc.seed),
      m_clock(desc.clock ? std::move(desc.clock) : std::make_unique<SystemClock>()),
      m_scenes(*this) {}

Engine::~Engine() {
  // Destroy callbacks run first, while the routines and tweens they may use still exist.
  clear();
  m_routines.clear();
  m_tweens.clear();
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  m_objects.emplace(&ref, std::move(object));
  // A parent already marked destroyed is ignored and the object becomes a root, so it isn't freed
  // along with that parent.
  if (parent && !parent->destroyed()) {
    ref.m_parent = parent;
    parent->m_children.push_back(&ref);
  } else {
    m_roots.push_back(&ref);
  }
  return ref;
}

GameObject* Engine::instantiate(std::string_view prefabPath) {
  auto prefab = m_resources.load<Prefab>(prefabPath);
  if (!prefab || !prefab->instantiate) {
    Log::warning("No prefab at " + std::string(prefabPath));
    return nullptr;
  }
  return &prefab->instantiate(*this);
}

void Engine::destroy(GameObject& object) {
  if (object.destroyed()) return;
  // Only the top of the tree is queued; its children are freed with it.
  m_pendingDestroy.push_back(&object);
  // Callbacks run at the end of the frame, but from now on the object is gone to everyone.
  object.markDestroyedTree();
}

void Engine::destroy(Component& component) {
  if (component.destroyed()) return;
  component.markDestroyed();
  // The component leaves the active lists now, but m_enabledState stays set so that the flush
  // still calls onDisable.
  componentDeactivated(component);
  m_pendingComponentDestroy.push_back(&component);
}

void Engine::destroyImmediate(GameObject& object) {
  if (!object.destroyed()) object.markDestroyedTree();
  runDestroyCallbacks(object);
  forgetDestroyedComponents();
  destroyTree(object);
  // Drops any earlier queue entry, which would otherwise point to the freed object.
  m_pendingDestroy.erase(std::remove(m_pendingDestroy.begin(), m_pendingDestroy.end(), &object),
                         m_pendingDestroy.end());
}

void Engine::dontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->m_parent) root = root->m_parent;
  // The mark goes on the root because unloadScene looks at roots only.
  root->m_dontDestroyOnLoad = true;
}

void Engine::runDestroyCallbacks(GameObject& object) {
  for (auto& c : object.m_components) {
    m_routines.stopAll(*c);
    if (c->m_enabledState) {
      // Cleared before the call, so a further walk over this component doesn't repeat onDisable.
      c->m_enabledState = false;
      componentDeactivated(*c);
      c->onDisable();
    }
    if (c->m_awoken) c->onDestroy();
  }
  // A copy, as callbacks may change the child list during the walk.
  const auto children = object.m_children;
  for (auto* child : children) runDestroyCallbacks(*child);
}

void Engine::destroyTree(GameObject& object) {
  // The object may already be gone with an ancestor: a child queued by destroy is freed early if
  // its parent then goes through destroyImmediate.
  if (!m_objects.count(&object)) return;
  if (object.m_parent) {
    auto& siblings = object.m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    object.m_parent = nullptr;
  } else {
    m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), &object), m_roots.end());
  }
  eraseObject(&object);
}

void Engine::eraseObject(GameObject* object) {
  for (auto* child : object->m_children) {
    // Children are not unlinked from this list one by one, which would disturb the loop. Only the
    // top object of a tree needs unlinking, and destroyTree does that.
    child->m_parent = nullptr;
    eraseObject(child);
  }
  object->m_children.clear();
  m_objects.erase(object);
}

void Engine::flushDestroyed() {
  // Callbacks may destroy more; loop until nothing is pending.
  while (!m_pendingDestroy.empty() || !m_pendingComponentDestroy.empty()) {
    // Taking the batch out first lets callbacks queue more destruction without changing the list
    // being walked; the outer loop picks that up.
    auto components = std::move(m_pendingComponentDestroy);
    m_pendingComponentDestroy.clear();
    for (Component* c : components) {
      m_routines.stopAll(*c);
      if (c->m_enabledState) {
        c->m_enabledState = false;
        c->onDisable();
      }
      if (c->m_awoken) c->onDestroy();
      // The engine's pointers are nulled before the erase below frees the component.
      forgetDestroyedComponents();
      auto& owned = c->m_gameObject->m_components;
      owned.erase(
          std::remove_if(owned.begin(), owned.end(), [c](const auto& p) { return p.get() == c; }),
          owned.end());
    }
    auto objects = std::move(m_pendingDestroy);
    m_pendingDestroy.clear();
    // All callbacks of the batch run before any of its objects is freed, so one callback can still
    // reach another object of the batch.
    for (GameObject* o : objects)
      if (m_objects.count(o)) runDestroyCallbacks(*o);
    forgetDestroyedComponents();
    for (GameObject* o : objects) destroyTree(*o);
  }
  // Closing the gaps shifts indexes, so frame and fixedSteps flush only after their phase walks
  // are over.
  compactComponents();
  m_routines.prune();
}

void Engine::forgetDestroyedComponents() {
  // Null, not erase: a phase loop may be walking the list by index right now.
  for (std::vector<Component*>* list : {&m_components, &m_phaseComponents, &m_unstarted})
    for (auto& c : *list)
      if (c && c->destroyed()) {
        c = nullptr;
        m_componentsNulled = true;
      }
}

void Engine::compactComponents() {
  // Only after a destruction: a frame that destroyed nothing does not walk every component.
  if (!m_componentsNulled) return;
  m_componentsNulled = false;
  for (std::vector<Component*>* list : {&m_components, &m_phaseComponents, &m_unstarted})
    std::erase(*list, nullptr);
}

void Engine::registerComponent(Component& component) {
  component.m_creationOrder = m_nextCreationOrder++;
  m_components.push_back(&component);
  m_unstarted.push_back(&component);
  // Components that skip the frame phases are still in the unstarted list, so they get their start
  // call.
  if (component.m_framePhases) m_phaseComponents.push_back(&component);
}

void Engine::componentActivated(Component& component) {
  // Every list is offered the component; each checks the type itself and ignores one it already
  // holds.
  for (detail::ComponentListBase* list : m_componentListOrder) list->join(component);
}

void Engine::componentDeactivated(Component& component) {
  for (detail::ComponentListBase* list : m_componentListOrder) list->leave(component);
}

GameObject* Engine::find(std::string_view nameOrPath) const {
  const auto slash = nameOrPath.find('/');
  // For "Car/Wheel", each live root named Car is asked for "Wheel" until one has it, so several
  // roots may share a name. An inactive root is not passed over here, unlike in the search by
  // plain name.
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    for (auto* root : m_roots) {
      if (root->destroyed() || root->name() != rootName) continue;
      if (auto* found = root->find(nameOrPath.substr(slash + 1))) return found;
    }
    return nullptr;
  }
  // Depth first over active objects, roots in creation order.
  std::vector<GameObject*> stack(m_roots.rbegin(), m_roots.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Skipping an inactive object skips its whole subtree. Testing its own flag is enough, since
    // its ancestors were tested on the way down.
    if (o->destroyed() || !o->m_activeSelf) continue;
    if (o->name() == nameOrPath) return o;
    stack.insert(stack.end(), o->m_children.rbegin(), o->m_children.rend());
  }
  return nullptr;
}

std::vector<GameObject*> Engine::findWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  // The same walk as in find, so results come parents first and in child order.
  std::vector<GameObject*> stack(m_roots.rbegin(), m_roots.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed() || !o->m_activeSelf) continue;
    if (o->compareTag(tag)) out.push_back(o);
    stack.insert(stack.end(), o->m_children.rbegin(), o->m_children.rend());
  }
  return out;
}

std::vector<GameObject*> Engine::roots() const {
  // A new list, so callers can destroy or create roots while going through it.
  std::vector<GameObject*> out;
  for (auto* r : m_roots)
    if (!r->destroyed()) out.push_back(r);
  return out;
}

std::size_t Engine::objectCount() const {
  return m_objects.size();
}

void Engine::addSubsystem(EngineSubsystem& subsystem) {
  if (std::find(m_subsystems.begin(), m_subsystems.end(), &subsystem) == m_subsystems.end()) {
    m_subsystems.push_back(&subsystem);
    // The times run parallel to m_subsystems, index for index, so both must grow and shrink
    // together.
    m_subsystemCpu.push_back(0.0);
  }
}

void Engine::removeSubsystem(EngineSubsystem& subsystem) {
  const auto it = std::find(m_subsystems.begin(), m_subsystems.end(), &subsystem);
  if (it == m_subsystems.end()) return;
  // The index is worked out before the subsystem is erased, as the iterator is invalid afterwards.
  m_subsystemCpu.erase(m_subsystemCpu.begin() + (it - m_subsystems.begin()));
  m_subsystems.erase(it);
}

void Engine::setTimingEnabled(bool enabled) {
  m_timing = enabled;
  // Switching either way clears the times, so no old figures remain.
  std::fill(m_subsystemCpu.begin(), m_subsystemCpu.end(), 0.0);
  m_frameCpu = 0.0;
}

double Engine::subsystemCpuSeconds(const EngineSubsystem& subsystem) const {
  for (std::size_t i = 0; i < m_subsystems.size(); ++i)
    if (m_subsystems[i] == &subsystem) return m_subsystemCpu[i];
  return 0.0;
}

template <class Turn>
void Engine::runTurn(std::size_t index, Turn&& turn) {
  EngineSubsystem* subsystem = m_subsystems[index];
  if (!m_timing) {
    turn(*subsystem);
    return;
  }
  const double start = threadCpuSeconds();
  turn(*subsystem);
  // A turn may add or remove subsystems: charge the one that ran, wherever it is now.
  const double spent = threadCpuSeconds() - start;
  for (std::size_t i = 0; i < m_subsystems.size(); ++i)
    if (m_subsystems[i] == subsystem) m_subsystemCpu[i] += spent;
}

void Engine::runStarts() {
  // By index: a start may add components, which then start in the same pass.
  bool startedAny = false;
  for (std::size_t i = 0; i < m_unstarted.size(); ++i) {
    Component* c = m_unstarted[i];
    if (c && !c->m_started && c->isActiveAndEnabled()) {
      // Set before the call, so a start that leads back into this pass is not run twice.
      c->m_started = true;
      startedAny = true;
      c->start();
    }
  }
  // Those still waiting (on inactive objects, or disabled) stay, in creation order.
  if (startedAny) std::erase_if(m_unstarted, [](const Component* c) { return c && c->m_started; });
}

void Engine::runFixedStep() {
  m_time.m_inFixedStep = true;
  m_time.m_fixedTime += Time::kFixedDelta;
  // Components added during the step wait for the next one. The second test in the loop covers a
  // list that shrinks meanwhile.
  const std::size_t n = m_phaseComponents.size();
  for (std::size_t i = 0; i < n && i < m_phaseComponents.size(); ++i) {
    Component* c = m_phaseComponents[i];
    if (c && c->m_started && c->isActiveAndEnabled()) c->fixedUpdate();
  }
  // Subsystems step after every fixedUpdate, so they see what the components set in this step, and
  // fixed routines resume after both.
  for (std::size_t i = 0; i < m_subsystems.size(); ++i)
    runTurn(i, [this](EngineSubsystem& s) { s.fixedStep(*this, Time::kFixedDelta); });
  m_routines.resumeFixed(m_time);
  m_time.m_inFixedStep = false;
}

void Engine::setApplicationPaused(bool paused) {
  if (paused == m_applicationPaused) return;
  m_applicationPaused = paused;
  // By index up to the count at the call: a listener may create components (they need not
  // hear it) or destroy some (their slots read null).
  const std::size_t count = m_components.size();
  for (std::size_t i = 0; i < count && i < m_components.size(); ++i) {
    Component* c = m_components[i];
    if (c && !c->destroyed() && c->isActiveAndEnabled()) c->onApplicationPause(paused);
  }
}

void Engine::frame(float realSeconds) {
  // A long stall counts as at most kMaxFrameDelta, and a negative time counts as zero.
  realSeconds = std::clamp(realSeconds, 0.0f, Time::kMaxFrameDelta);
  m_time.m_unscaledDelta = realSeconds;
  m_time.m_realtime += realSeconds;
  // Game time follows the time scale while realtime does not, so a scale of 0 stops fixed steps
  // and updates still run with a zero delta.
  m_time.m_delta = realSeconds * m_time.m_timeScale;
  m_time.m_time += m_time.m_delta;
  ++m_time.m_frameCount;
  const double cpuStart = m_timing ? threadCpuSeconds() : 0.0;
  std::fill(m_subsystemCpu.begin(), m_subsystemCpu.end(), 0.0);

  for (std::size_t i = 0; i < m_subsystems.size(); ++i)
    runTurn(i, [this](EngineSubsystem& s) { s.beginFrame(*this); });

  runStarts();
  // The fixed clock chases the game clock; a tiny tolerance keeps 1/60 s frames from
  // drifting into an extra or a missing step through rounding.
  m_time.m_accumulator += m_time.m_delta;
  constexpr double kStepTolerance = 1e-7;
  int steps = 0;
  // The half rounds the quotient to the nearest whole step, as float division may land just below
  // it.
  constexpr int kMaxSteps = static_cast<int>(Time::kMaxFrameDelta / Time::kFixedDelta + 0.5f);
  // With 0.02 s steps and 1/60 s frames, the first frame only collects 0.0167 s. The second
  // reaches 0.0333 s, runs one step and keeps 0.0133 s. Six frames run five steps.
  while (m_time.m_accumulator + kStepTolerance >= Time::kFixedDelta && steps < kMaxSteps) {
    runFixedStep();
    m_time.m_accumulator -= Time::kFixedDelta;
    ++steps;
  }
  // The tolerance can let a step run slightly early and leave a tiny negative rest.
  if (m_time.m_accumulator < 0.0) m_time.m_accumulator = 0.0;
  // When the step limit ends the loop, as a large time scale can cause, the backlog beyond one
  // step is dropped instead of being carried into later frames.
  if (m_time.m_accumulator > Time::kFixedDelta) m_time.m_accumulator = Time::kFixedDelta;
  // The fraction of a step left over, from 0 to 1: 0.0133 s of 0.02 s gives about 0.67.
  m_time.m_fixedAlpha = static_cast<float>(m_time.m_accumulator / Time::kFixedDelta);

  // Run again because fixed steps may have created or enabled components, which must start before
  // their first update.
  runStarts();
  // The same count serves update and lateUpdate, so a component added during either waits for the
  // next frame.
  const std::size_t n = m_phaseComponents.size();
  for (std::size_t i = 0; i < n && i < m_phaseComponents.size(); ++i) {
    Component* c = m_phaseComponents[i];
    if (c && c->m_started && c->isActiveAndEnabled()) c->update();
  }
  // Routines and tweens move between the two phases, so lateUpdate sees this frame's final values
  // from both.
  m_routines.resumeFrame(m_time);
  m_tweens.advance(m_time.m_delta, m_time.m_unscaledDelta);
  for (std::size_t i = 0; i < n && i < m_phaseComponents.size(); ++i) {
    Component* c = m_phaseComponents[i];
    if (c && c->m_started && c->isActiveAndEnabled()) c->lateUpdate();
  }

  for (std::size_t i = 0; i < m_subsystems.size(); ++i)
    runTurn(i, [this](EngineSubsystem& s) { s.endFrame(*this); });

  flushDestroyed();
  // Scene changes come last, when no component or subsystem loop of this frame is still running.
  m_scenes.applyPending();
  if (m_timing) m_frameCpu = threadCpuSeconds() - cpuStart;
}

void Engine::fixedSteps(int count) {
  // Runs exactly count steps without consulting the accumulator. There are no update phases, frame
  // routines, tweens or subsystem begin and end calls, but destruction is flushed after each step.
  for (int i = 0; i < count; ++i) {
    runStarts();
    m_time.m_delta = Time::kFixedDelta * m_time.m_timeScale;
    m_time.m_time += m_time.m_delta;
    runFixedStep();
    flushDestroyed();
  }
}

void Engine::unloadScene() {
  // Subsystems are told first, while the scene's objects still exist.
  for (std::size_t i = 0; i < m_subsystems.size(); ++i) m_subsystems[i]->beforeSceneUnload(*this);
  // Objects marked to survive loading are kept, unless the engine is being cleared.
  for (auto* root : roots())
    if (!root->m_dontDestroyOnLoad || m_clearing) destroy(*root);
  flushDestroyed();
}

void Engine::clear() {
  // Stays set through the flush, so a callback that unloads the scene meanwhile spares no root.
  m_clearing = true;
  for (auto* root : roots()) destroy(*root);
  flushDestroyed();
  m_clearing = false;
}

}  // namespace cs
