/*
 * Sends each message through write, which hands it to the innermost living Capture and then to
 * stderr unless that capture is quiet. Captures form a stack linked by m_previous, so they must
 * end in reverse order of creation.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace cs {

Log::Capture* Log::s_capture = nullptr;

void Log::info(std::string_view message) {
  write(LogLevel::Info, message);
}
void Log::warning(std::string_view message) {
  write(LogLevel::Warning, message);
}
void Log::error(std::string_view message) {
  write(LogLevel::Error, message);
}

void Log::write(LogLevel level, std::string_view message) {
  if (s_capture) {
    // Stored without the level prefix, so tests compare the bare message.
    s_capture->m_lines.emplace_back(message);
    if (s_capture->m_quiet) return;
  }
  const char* prefix = level == LogLevel::Error     ? "error: "
                       : level == LogLevel::Warning ? "warning: "
                                                    : "";
  // A string_view need not end in a null, hence the explicit length.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

Log::Capture::Capture(bool quiet) : m_quiet(quiet), m_previous(s_capture) {
  s_capture = this;
}
Log::Capture::~Capture() {
  s_capture = m_previous;
}

bool Log::Capture::contains(std::string_view text) const {
  for (const auto& line : m_lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace cs
