/*
 * Keeps started coroutines and delayed named calls in two lists and advances them from resumeFrame
 * and resumeFixed. An entry holds the root coroutine, but the one resumed, and whose wait is
 * tested, is the innermost child it is awaiting. Resumed code may start or stop routines while a
 * pass walks the list, so stopping a routine only empties its entry, and prune erases it at the
 * end of a frame pass. m_running and m_stopRunning keep the executing frame from being destroyed
 * under itself.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace cs {

RoutineScheduler::~RoutineScheduler() {
  clear();
}

Routine::Handle RoutineScheduler::leaf(Routine::Handle root) {
  // If A awaits B and B awaits C, this returns C. A child that ends is unlinked by await_resume
  // when its parent carries on.
  Routine::Handle h = root;
  while (h.promise().child) h = h.promise().child;
  return h;
}

namespace {
// Turns a timed wait's length into an end time, measured from when the wait began.
void arm(RoutineWait& w, const Time& time) {
  // A 0.5 second game wait armed at time 10.0 ends at 10.5. Arming it again must not push that end
  // back.
  if (w.armed) return;
  w.armed = true;
  if (w.kind == RoutineWait::Kind::GameSeconds) w.until = time.time() + w.seconds;
  if (w.kind == RoutineWait::Kind::RealSeconds) w.until = time.realtime() + w.seconds;
}
}  // namespace

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, const Time& time) {
  Entry e;
  e.owner = Ref<Component>(&owner);
  e.ownerKey = &owner;
  e.root = routine.release();
  e.token = std::make_shared<const bool>(true);
  RoutineHandle handle(e.token);
  m_entries.push_back(std::move(e));
  // Runs synchronously up to its first wait.
  const std::size_t index = m_entries.size() - 1;
  Routine::Handle root = m_entries[index].root;
  runRoutine(root, root);
  // The entry may have moved (a routine can start others); find it again by its frame.
  for (std::size_t i = 0; i < m_entries.size(); ++i) {
    // A routine that stopped itself has had its root cleared by runRoutine, so nothing matches
    // here and the returned handle reads as not running.
    if (!m_entries[i].root || m_entries[i].root != root) continue;
    if (root.done()) {
      destroyEntry(m_entries[i]);  // pruned later: a frame pass may be walking the list
    } else {
      arm(leaf(root).promise().wait, time);
      m_entries[i].fresh = true;
    }
    break;
  }
  return handle;
}

// Leaves the entry in place with a null root, which the other loops skip; erasing it here would
// shift the entries under a pass that is walking them.
void RoutineScheduler::destroyEntry(Entry& entry) {
  if (entry.root && entry.root == m_running) {
    // A routine that stops itself: its frame is on the stack, so it goes once it suspends.
    m_stopRunning = true;
    // Dropping the token makes handles read as not running at once, although the code still runs
    // on to its next suspension.
    entry.token.reset();
    return;
  }
  if (entry.root) {
    // Handles do not own their frames, so this call is what frees the coroutine. A child awaited
    // as a temporary lives in its parent's frame and goes with it.
    entry.root.destroy();
    entry.root = {};
  }
  entry.token.reset();
}

void RoutineScheduler::runRoutine(Routine::Handle root, Routine::Handle which) {
  // Calls nest when a routine starts another: while B runs inside A, m_running is B, and A has to
  // be marked again once B suspends.
  const Routine::Handle outer = m_running;
  const bool outerStop = m_stopRunning;
  m_running = root;
  m_stopRunning = false;
  which.resume();
  if (m_stopRunning) {
    // The entry lets go of the frame before it is destroyed, so a stopAll from a local's
    // destructor finds no handle to destroy twice.
    for (auto& entry : m_entries) {
      if (entry.root == root) {
        entry.root = {};
        break;
      }
    }
    root.destroy();
  }
  m_running = outer;
  m_stopRunning = outerStop;
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
  auto token = handle.m_token.lock();
  // This also keeps a null token from matching emptied entries, whose tokens are null too.
  if (!token) return;
  for (auto& e : m_entries)
    if (e.token == token) destroyEntry(e);
}

void RoutineScheduler::stopAll(const Component& owner) {
  for (auto& e : m_entries)
    if (e.ownerKey == &owner) destroyEntry(e);
  m_invocations.erase(std::remove_if(m_invocations.begin(), m_invocations.end(),
                                     [&](const Invocation& i) { return i.ownerKey == &owner; }),
                      m_invocations.end());
}

void RoutineScheduler::addInvoke(Component& owner, std::string name, double due,
                                 float repeatSeconds) {
  // `due` is an absolute game time, compared with time.time(); a repeat of zero or less fires
  // once.
  m_invocations.push_back({Ref<Component>(&owner), &owner, std::move(name), due, repeatSeconds});
}

void RoutineScheduler::cancelInvoke(const Component& owner, std::string_view name) {
  m_invocations.erase(std::remove_if(m_invocations.begin(), m_invocations.end(),
                                     [&](const Invocation& i) {
                                       // An empty name matches every invocation of the owner.
                                       return i.ownerKey == &owner &&
                                              (name.empty() || i.name == name);
                                     }),
                      m_invocations.end());
}

bool RoutineScheduler::isInvoking(const Component& owner, std::string_view name) const {
  return std::any_of(m_invocations.begin(), m_invocations.end(), [&](const Invocation& i) {
    return i.ownerKey == &owner && (name.empty() || i.name == name) && i.owner;
  });
}

bool RoutineScheduler::ready(const Entry& entry, const Time& time, bool fixedPhase) const {
  const RoutineWait& w = leaf(entry.root).promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::None:
      // The wait is reset before each resume, so None means the routine suspended without setting
      // one; it goes on at a frame pass.
      return !fixedPhase;
    case RoutineWait::Kind::NextFrame:
      return !fixedPhase && !entry.fresh;
    case RoutineWait::Kind::GameSeconds:
      // The small tolerance keeps rounding from delaying a wait by a whole frame.
      return !fixedPhase && time.time() + 1e-9 >= w.until;
    case RoutineWait::Kind::RealSeconds:
      return !fixedPhase && time.realtime() + 1e-9 >= w.until;
    case RoutineWait::Kind::Until:
      return !fixedPhase && (!w.predicate || w.predicate());
    case RoutineWait::Kind::FixedStep:
      return fixedPhase;
  }
  return false;
}

void RoutineScheduler::resume(std::size_t index, const Time& time, bool fixedPhase) {
  Entry& e = m_entries[index];
  if (!e.root || !e.owner) return;
  // A disabled owner only holds the routine back. `until` keeps its value, so a wait that ran out
  // meanwhile ends on the first pass after the owner is enabled again.
  if (!e.owner->isActiveAndEnabled()) return;
  if (!ready(e, time, fixedPhase)) return;
  Routine::Handle root = e.root;
  Routine::Handle l = leaf(root);
  // This has to come before resuming, because the resumed code writes its next wait into a
  // promise, possibly this same one.
  l.promise().wait = RoutineWait{};
  runRoutine(root, l);
  // Resuming may have started routines (the vector may have grown and moved) or stopped this one.
  for (auto& entry : m_entries) {
    if (!entry.root || entry.root != root) continue;
    if (root.done()) {
      destroyEntry(entry);
    } else {
      arm(leaf(root).promise().wait, time);
      entry.fresh = true;
    }
    break;
  }
}

void RoutineScheduler::resumeFrame(const Time& time) {
  ++m_frame;
  // Routines started during this pass wait for the next frame.
  for (auto& e : m_entries) e.fresh = false;
  const std::size_t n = m_entries.size();
  // The second bound covers a list that shrinks during the pass, for instance when resumed code
  // calls clear.
  for (std::size_t i = 0; i < n && i < m_entries.size(); ++i) {
    if (m_entries[i].fresh) continue;
    resume(i, time, false);
  }

  // Invocations due by now, in the order they fall due.
  const double now = time.time();
  // Due invocations are copied out first, since the operations they call may add or cancel
  // invocations and so change m_invocations.
  std::vector<Invocation> due;
  for (auto it = m_invocations.begin(); it != m_invocations.end();) {
    if (it->owner && it->due <= now + 1e-9) {
      due.push_back(*it);
      if (it->repeat > 0.0f) {
        // Counting from the old due time avoids drift. With due 1.0 and repeat 0.5, a frame at 1.7
        // fires once and leaves 1.5, which fires on the next frame.
        it->due += it->repeat;
        ++it;
      } else {
        it = m_invocations.erase(it);
      }
    } else {
      ++it;
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const Invocation& a, const Invocation& b) { return a.due < b.due; });
  for (auto& inv : due) {
    Component* c = inv.owner.get();
    // An earlier operation in this batch may have destroyed the owner. An inactive owner misses
    // this call, as the invocation is already removed or rescheduled.
    if (!c || !c->isActiveAndEnabled()) continue;
    if (!c->callOperation(inv.name))
      Log::warning("invoke: no operation named " + inv.name + " on " + c->name());
  }
  prune();
}

void RoutineScheduler::resumeFixed(const Time& time) {
  const std::size_t n = m_entries.size();
  // Routines that end here leave emptied entries, still included in count(), until the next prune.
  for (std::size_t i = 0; i < n && i < m_entries.size(); ++i) resume(i, time, true);
}

void RoutineScheduler::prune() {
  for (auto& e : m_entries)
    if (e.root && !e.owner) destroyEntry(e);
  m_entries.erase(
      std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.root; }),
      m_entries.end());
  m_invocations.erase(std::remove_if(m_invocations.begin(), m_invocations.end(),
                                     [](const Invocation& i) { return !i.owner; }),
                      m_invocations.end());
}

void RoutineScheduler::clear() {
  // If a routine calls this from its own code, its frame is only flagged here; runRoutine destroys
  // it after it suspends, even though its entry is gone.
  for (auto& e : m_entries) destroyEntry(e);
  m_entries.clear();
  m_invocations.clear();
}

}  // namespace cs
