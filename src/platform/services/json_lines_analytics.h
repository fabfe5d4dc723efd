#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/clock.h"
#include "platform/services/analytics_service.h"

namespace cs {

/// Analytics on the desktop: every event is one JSON line `{"time": "yyyy-MM-ddTHH:mm:ss",
/// "event": name, "params": {...}}` appended to a log file (beside the save).
///
/// Each line goes to the file in one append-mode write, so another writer or a crash of this
/// process never interleaves or cuts it. A line cut by a power loss stays behind: at open a file
/// that does not end in a newline gets one first, so the cut line stays alone on its line and
/// `readJsonLinesLog` skips it.
class JsonLinesAnalytics final : public AnalyticsService {
 public:
  /// Opens (creates) the log at `path`; the clock stamps the events and must outlive this.
  JsonLinesAnalytics(std::filesystem::path path, const Clock& clock);
  ~JsonLinesAnalytics() override;
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  /// False when the file could not be opened (events are then dropped; logged once).
  bool isOpen() const { return m_fd >= 0; }
  const std::filesystem::path& path() const { return m_path; }
  void logEvent(std::string_view name, const EventParams& params = {}) override;

 private:
  std::filesystem::path m_path;
  const Clock& m_clock;
  int m_fd = -1;
  bool m_reportedFailure = false;
};

/// One event read back from a log.
struct LoggedEvent {
  std::string time;
  std::string name;
  EventParams params;
};

/// Reads every whole event of a log in order, skipping lines that are not a complete event (a
/// line cut short by a power loss). A missing file reads as no events.
std::vector<LoggedEvent> readJsonLinesLog(const std::filesystem::path& path);

}  // namespace cs
