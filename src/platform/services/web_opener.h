#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

/// True for an address the game may hand to the desktop: "https://" followed by a host, with no
/// spaces, control characters or quotes anywhere (nothing a receiving program could take as an
/// option or a second argument).
bool isOpenableWebAddress(std::string_view address);

/// Opens outside pages (the maker's pages, the store, the privacy notice) in the desktop's
/// browser through its opener program ("xdg-open"), started with `posix_spawnp` and an argument
/// vector, never through a shell. Only `isOpenableWebAddress` addresses are opened.
class WebOpener {
 public:
  /// Starts a program from an argument vector; returns its process id, or -1.
  using Spawner = std::function<int(const std::vector<std::string>& argv)>;

  /// The default spawns the real opener; tests hand in their own.
  explicit WebOpener(Spawner spawner = {});
  ~WebOpener();
  WebOpener(const WebOpener&) = delete;
  WebOpener& operator=(const WebOpener&) = delete;

  /// Opens `address`; false (logged) for a refused address or a failed start.
  bool open(std::string_view address);

 private:
  void reapFinished();
  Spawner m_spawner;
  std::vector<int> m_children;
};

}  // namespace cs
