/*
 * Turns script text into numbered command lines and runs them against a table of registered
 * commands. Commands are added first, since loading looks each line up in the table and tests its
 * argument count and, where one was given, its argument check. Loading keeps the lines only when
 * all of them pass, and running then walks those lines in order. Failures travel as text: an empty
 * string means success, and loading puts the line number in front of the reason.
 */
#include "platform/app/script_runner.h"

#include <cmath>

#include <charconv>
#include <fstream>
#include <sstream>

namespace cs {

// The whole text must be consumed, so "3s" and "1 " are refused along with the empty string.
// from_chars ignores the locale and takes no leading blank or plus sign, so "+3" is refused too.
std::optional<double> parseScriptNumber(const std::string& text) {
  double v = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// Both bounds are inclusive. With 0 to 3600 and what = "seconds", "3600" passes, while "inf" fails
// to parse and gives "a number of seconds from 0 to 3600, not 'inf'".
std::string checkScriptNumber(const std::string& text, double lo, double hi, bool whole,
                              const std::string& what) {
  const auto v = parseScriptNumber(text);
  if (v && *v >= lo && *v <= hi && (!whole || std::floor(*v) == *v)) return {};
  std::ostringstream range;
  // At the default six digits a bound such as 1234567 would print as 1.23457e+06.
  range.precision(10);
  range << lo << " to " << hi;
  return std::string(whole ? "a whole number of " : "a number of ") + what + " from " +
         range.str() + ", not '" + text + "'";
}

void ScriptRunner::add(const std::string& name, Command command) {
  m_commands[name] = std::move(command);
}

void ScriptRunner::add(const std::string& name, Command command, Check check) {
  add(name, std::move(command));
  m_checks[name] = std::move(check);
}

std::optional<std::vector<ScriptRunner::Line>> ScriptRunner::tokenize(const std::string& text,
                                                                      std::string& error) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      const char c = raw[i];
      if (quoted) {
        // A backslash escapes only a quote or another backslash; before anything else it stays in
        // the word, so "a\b" keeps its backslash.
        if (c == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
          word += raw[++i];
        } else if (c == '"') {
          quoted = false;
        } else {
          word += c;
        }
        continue;
      }
      // A '#' outside quotes ends the line even in the middle of a word: a#b leaves the word a,
      // which is stored after the loop.
      if (c == '#') break;
      if (c == '"') {
        quoted = true;
        // Opening a quote counts as being in a word, so "" yields an empty argument instead of
        // vanishing. Quotes do not split words either: a"b c"d is the single word ab cd.
        inWord = true;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        if (inWord) words.push_back(std::move(word));
        word.clear();
        inWord = false;
      } else {
        word += c;
        inWord = true;
      }
    }
    if (quoted) {
      error = "line " + std::to_string(number) + ": unclosed quote";
      return std::nullopt;
    }
    if (inWord) words.push_back(std::move(word));
    if (words.empty()) continue;
    Line line;
    line.number = number;
    line.command = words.front();
    line.args.assign(words.begin() + 1, words.end());
    lines.push_back(std::move(line));
  }
  return lines;
}

// The stored lines are replaced only after the last check, so a failed load leaves the previously
// loaded script in place.
bool ScriptRunner::load(const std::string& text, std::string& error) {
  auto lines = tokenize(text, error);
  if (!lines) return false;
  for (const Line& l : *lines) {
    auto it = m_commands.find(l.command);
    if (it == m_commands.end()) {
      error = "line " + std::to_string(l.number) + ": unknown command '" + l.command + "'";
      return false;
    }
    const int n = static_cast<int>(l.args.size());
    const bool countOk = n >= it->second.minArgs && n <= it->second.maxArgs;
    // The argument check runs only once the count is right, so it may index its arguments without
    // testing the size.
    if (const auto check = m_checks.find(l.command); countOk && check != m_checks.end()) {
      const std::string refused = check->second(l.args);
      if (!refused.empty()) {
        error = "line " + std::to_string(l.number) + ": " + l.command + " needs " + refused;
        return false;
      }
    }
    if (!countOk) {
      error =
          "line " + std::to_string(l.number) + ": " + l.command + " takes " +
          (it->second.minArgs == it->second.maxArgs
               ? std::to_string(it->second.minArgs)
               : std::to_string(it->second.minArgs) + " to " + std::to_string(it->second.maxArgs)) +
          " argument(s), got " + std::to_string(n) + " (usage: " + it->second.usage + ")";
      return false;
    }
  }
  m_lines = std::move(*lines);
  return true;
}

bool ScriptRunner::loadFile(const std::filesystem::path& path, std::string& error) {
  std::error_code ec;
  std::ifstream in(path, std::ios::binary);
  // The error_code overload keeps a failed file query from throwing; it simply reads as not a
  // regular file.
  if (!std::filesystem::is_regular_file(path, ec) || !in) {
    error = "cannot read script " + path.string() + ": not a readable file";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) {
    error = "cannot read script " + path.string();
    return false;
  }
  if (!load(text.str(), error)) {
    error = path.string() + ": " + error;
    return false;
  }
  return true;
}

int ScriptRunner::run(std::ostream& out, std::ostream& err) {
  for (const Line& l : m_lines) {
    // The lookup cannot miss: load accepted only registered commands, and nothing here removes
    // one.
    const std::string failure = m_commands.at(l.command).run(l.args, out);
    if (!failure.empty()) {
      err << "script line " << l.number << ": " << failure << "\n";
      return 1;
    }
  }
  return 0;
}

std::vector<std::string> ScriptRunner::usages() const {
  std::vector<std::string> out;
  for (const auto& [name, c] : m_commands) out.push_back(c.usage);
  return out;
}

}  // namespace cs
