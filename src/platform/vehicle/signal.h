#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace cs {

/// A list of callbacks for one event: gameplay, audio and effects each connect their own and
/// are called in the order they connected. Emitting with no listener costs one empty check.
template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;
  using Connection = uint32_t;

  /// Returns a handle for `disconnect`.
  Connection connect(Handler handler) {
    m_handlers.push_back({++m_lastId, std::move(handler)});
    return m_lastId;
  }
  void disconnect(Connection id) {
    std::erase_if(m_handlers, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { m_handlers.clear(); }
  bool empty() const { return m_handlers.empty(); }

  /// Calls every handler; a handler may connect or disconnect others (they take effect next time).
  void emit(Args... args) const {
    if (m_handlers.empty()) return;
    const auto handlers = m_handlers;
    for (const Entry& e : handlers) e.handler(args...);
  }

 private:
  struct Entry {
    Connection id;
    Handler handler;
  };
  std::vector<Entry> m_handlers;
  Connection m_lastId = 0;
};

}  // namespace cs
