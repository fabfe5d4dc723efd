/*
 * Runs one external program with posix_spawn and follows it by polling; the state leaves Running
 * only once poll sees an end or an error.
 */
#include "platform/services/child_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace cs {

ChildProcess::~ChildProcess() {
  if (m_state != State::Running) return;
  kill(m_pid, SIGKILL);
  // Killing alone would leave a zombie; this wait reaps it.
  int status = 0;
  waitpid(m_pid, &status, 0);
}

bool ChildProcess::start(const std::vector<std::string>& argv) {
  if (m_state == State::Running || argv.empty()) return false;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end in a null pointer.
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
    m_state = State::Failed;
    return false;
  }
  m_pid = int(pid);
  m_state = State::Running;
  return true;
}

ChildProcess::State ChildProcess::poll() {
  if (m_state != State::Running) return m_state;
  int status = 0;
  const pid_t done = waitpid(m_pid, &status, WNOHANG);
  // Zero means still running; -1, an error, goes on and becomes Failed.
  if (done == 0) return m_state;
  const bool ok = done == m_pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  m_state = ok ? State::Succeeded : State::Failed;
  m_pid = -1;
  return m_state;
}

}  // namespace cs
