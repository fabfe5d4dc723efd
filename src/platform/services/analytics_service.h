#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

/// Parameters of an analytics event: names to plain text values.
using EventParams = std::map<std::string, std::string, std::less<>>;

/// Where the game's analytics and attribution events go. Events are fire-and-forget: a service
/// that cannot record one drops it (and says so once), the game never waits or fails for it.
class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  /// Records one event now.
  virtual void logEvent(std::string_view name, const EventParams& params = {}) = 0;
};

/// A test double and headless default: keeps every event in memory, in order.
class RecordingAnalytics final : public AnalyticsService {
 public:
  struct Event {
    std::string name;
    EventParams params;
  };
  void logEvent(std::string_view name, const EventParams& params = {}) override {
    m_events.push_back({std::string(name), params});
  }
  const std::vector<Event>& events() const { return m_events; }
  /// How many events named `name` were recorded.
  int count(std::string_view name) const {
    int n = 0;
    for (const auto& e : m_events) n += e.name == name ? 1 : 0;
    return n;
  }
  void clear() { m_events.clear(); }

 private:
  std::vector<Event> m_events;
};

}  // namespace cs
