/*
 * Appends game events to a log file, one JSON object per line, and reads such a log back. The
 * constructor prepares the folder and the descriptor, logEvent builds a whole line in memory
 * before writing it, and the destructor closes the descriptor. A descriptor of -1 marks a log that
 * did not open and makes logEvent return at once. The reader shares no state with the writer and
 * opens the file by itself.
 */
#include "platform/services/json_lines_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace cs {

namespace {

std::string stamp(const DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buf;
}

// Writes all of `data`, retrying short writes and interruptions; false on an error.
bool writeAll(int fd, const char* data, size_t size) {
  // A write may take only part of the data: if 60 of 100 bytes are taken, the loop goes on with
  // the last 40.
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// True when the file is not empty and its last byte is not a newline (a line cut short).
bool endsMidLine(int fd) {
  struct stat st {};
  // An empty file, or one that cannot be examined, counts as properly ended, so no newline is
  // added.
  if (::fstat(fd, &st) != 0 || st.st_size == 0) return false;
  char last = '\n';
  if (::pread(fd, &last, 1, st.st_size - 1) != 1) return false;
  return last != '\n';
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path path, const Clock& clock)
    : m_path(std::move(path)), m_clock(clock) {
  // This error is not looked at: if the folder is still missing, the open below fails and reports
  // it.
  std::error_code ec;
  if (m_path.has_parent_path()) std::filesystem::create_directories(m_path.parent_path(), ec);
  // Read access is needed because endsMidLine reads the last byte back through this same
  // descriptor.
  m_fd = ::open(m_path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (m_fd < 0) {
    Log::warning("Analytics log " + m_path.string() + " cannot be opened: " + std::strerror(errno) +
                 "; events are not recorded");
    m_reportedFailure = true;
    return;
  }
  if (endsMidLine(m_fd)) writeAll(m_fd, "\n", 1);
}

JsonLinesAnalytics::~JsonLinesAnalytics() {
  if (m_fd >= 0) ::close(m_fd);
}

void JsonLinesAnalytics::logEvent(std::string_view name, const EventParams& params) {
  if (m_fd < 0) return;
  nlohmann::json line;
  line["time"] = stamp(m_clock.now());
  line["event"] = std::string(name);
  // Starting from an object makes an event without parameters write {} instead of null.
  nlohmann::json p = nlohmann::json::object();
  for (const auto& [k, v] : params) p[k] = v;
  line["params"] = std::move(p);
  // Invalid UTF-8 in a name is replaced rather than thrown: an event never stops the game.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // Later events are still tried after a failure; only the warning is limited to the first.
  if (!writeAll(m_fd, text.data(), text.size()) && !m_reportedFailure) {
    m_reportedFailure = true;
    Log::warning("Analytics log " + m_path.string() +
                 " cannot be written: " + std::strerror(errno));
  }
}

std::vector<LoggedEvent> readJsonLinesLog(const std::filesystem::path& path) {
  std::vector<LoggedEvent> out;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const auto j = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) continue;
    auto time = j.find("time"), event = j.find("event"), params = j.find("params");
    // Both time and event must be text; params may be missing, and its non-text values are
    // dropped.
    if (time == j.end() || event == j.end() || !time->is_string() || !event->is_string()) continue;
    LoggedEvent e{time->get<std::string>(), event->get<std::string>(), {}};
    if (params != j.end() && params->is_object())
      for (const auto& [k, v] : params->items())
        if (v.is_string()) e.params[k] = v.get<std::string>();
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace cs
