#pragma once

#include <string>
#include <vector>

namespace cs {

/// A program started from an argument vector (no shell, so no argument is ever read as a
/// command) and watched without blocking the frame. One program per object.
class ChildProcess {
 public:
  enum class State { Idle, Running, Succeeded, Failed };

  ChildProcess() = default;
  /// A program still running is stopped and reaped, so none outlives its owner.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Starts `argv[0]` (a path, not searched for) with `argv`; false when it cannot start or one
  /// is already running.
  bool start(const std::vector<std::string>& argv);
  /// Looks whether the program ended: Succeeded when it exited with status 0, Failed on any
  /// other end. Never waits.
  State poll();
  State state() const { return m_state; }

 private:
  int m_pid = -1;
  State m_state = State::Idle;
};

}  // namespace cs
