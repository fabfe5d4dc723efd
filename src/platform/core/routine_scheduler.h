#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace cs {

class Component;
class Time;

/// Runs the started routines and the pending by-name invocations of every component.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Takes the routine, runs it to its first wait and returns its handle.
  RoutineHandle start(Component& owner, Routine routine, const Time& time);
  void stop(const RoutineHandle& handle);
  void stopAll(const Component& owner);

  void addInvoke(Component& owner, std::string name, double due, float repeatSeconds);
  void cancelInvoke(const Component& owner, std::string_view name);
  bool isInvoking(const Component& owner, std::string_view name) const;

  /// Resumes every routine whose wait is over (after `Update`), then fires due invocations.
  void resumeFrame(const Time& time);
  /// Resumes routines waiting for the end of a fixed step.
  void resumeFixed(const Time& time);
  /// Drops routines and invocations whose component is gone.
  void prune();
  void clear();
  std::size_t count() const { return m_entries.size(); }

 private:
  struct Entry {
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    Routine::Handle root;
    std::shared_ptr<const bool> token;
    bool fresh = true;  ///< started this frame: its next-frame wait counts from the next frame
  };
  struct Invocation {
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    std::string name;
    double due = 0.0;
    float repeat = -1.0f;
  };
  static Routine::Handle leaf(Routine::Handle root);
  bool ready(const Entry& entry, const Time& time, bool fixedPhase) const;
  void resume(std::size_t index, const Time& time, bool fixedPhase);
  void destroyEntry(Entry& entry);
  /// Resumes `which` (the root or its innermost child) with `root` marked as running.
  void runRoutine(Routine::Handle root, Routine::Handle which);

  std::vector<Entry> m_entries;
  std::vector<Invocation> m_invocations;
  long m_frame = 0;
  Routine::Handle m_running;  ///< the routine whose code is on the stack, if any
  bool m_stopRunning = false;
};

}  // namespace cs
