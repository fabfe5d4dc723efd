#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

enum class LogLevel { Info, Warning, Error };

/// The platform log: plain text lines on stderr. Tests can capture the lines to check the exact
/// message a rule writes.
class Log {
 public:
  static void info(std::string_view message);
  static void warning(std::string_view message);
  static void error(std::string_view message);
  static void write(LogLevel level, std::string_view message);

  /// While a capture lives, every line is appended to it (and still printed unless `quiet`).
  class Capture {
   public:
    explicit Capture(bool quiet = true);
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::vector<std::string>& lines() const { return m_lines; }
    bool contains(std::string_view text) const;
    void clear() { m_lines.clear(); }

   private:
    friend class Log;
    std::vector<std::string> m_lines;
    bool m_quiet;
    Capture* m_previous;
  };

 private:
  static Capture* s_capture;
};

}  // namespace cs
