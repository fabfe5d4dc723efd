/*
 * Checks an outside address and passes it to the desktop's opener as a separate process. open
 * first collects finished children, then validates the address, then calls the spawner, and
 * remembers the process id so that a later open or the destructor can reap it. Nothing here waits
 * for an opener to exit.
 */
#include "platform/services/web_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "platform/core/log.h"

extern char** environ;

namespace cs {

namespace {

int spawnOpener(const std::vector<std::string>& argv) {
  // The pointers borrow the strings in argv, and the list must end in a null pointer.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
  return static_cast<int>(pid);
}

}  // namespace

bool isOpenableWebAddress(std::string_view address) {
  constexpr std::string_view kScheme = "https://";
  if (address.substr(0, kScheme.size()) != kScheme || address.size() == kScheme.size())
    return false;
  const char first = address[kScheme.size()];
  if (first == '/' || first == '-') return false;
  return std::none_of(address.begin(), address.end(), [](char c) {
    // Without the unsigned cast, UTF-8 bytes could be negative where char is signed and be refused
    // as control characters.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`';
  });
}

WebOpener::WebOpener(Spawner spawner) : m_spawner(std::move(spawner)) {
  if (!m_spawner) m_spawner = spawnOpener;
}

WebOpener::~WebOpener() {
  // The opener hands the address to the browser and exits; collect whatever has finished and
  // leave the rest to init.
  reapFinished();
}

bool WebOpener::open(std::string_view address) {
  reapFinished();
  if (!isOpenableWebAddress(address)) {
    Log::warning("Refusing to open \"" + std::string(address) + "\": only https:// addresses");
    return false;
  }
  const int pid = m_spawner({"xdg-open", std::string(address)});
  if (pid < 0) {
    Log::warning("Cannot start xdg-open to open " + std::string(address));
    return false;
  }
  // An id of 0 from a spawner counts as started but is not kept, since waitpid would take 0 as any
  // child in the process group.
  if (pid > 0) m_children.push_back(pid);
  return true;
}

void WebOpener::reapFinished() {
  std::erase_if(m_children, [](int pid) {
    int status = 0;
    // A result of 0 means still running; a reaped child or an error such as an unknown id is
    // dropped from the list.
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace cs
