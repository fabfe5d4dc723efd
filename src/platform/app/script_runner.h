#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cs {

/// A scripted session: a plain-text file of commands, one per line, that drive the game the way
/// a player would and report what happened (docs/scripting.md). The whole file is checked
/// before anything runs: an unknown command or a wrong number of arguments stops the run with
/// the line number. A failed expectation ends the run with exit status 1.
class ScriptRunner {
 public:
  /// One command of a script, as written.
  struct Line {
    int number = 0;
    std::string command;
    std::vector<std::string> args;
  };
  /// Runs a command; returns an empty string on success, else the failure message.
  using Handler = std::function<std::string(const std::vector<std::string>& args, std::ostream& out)>;
  struct Command {
    std::string usage;  ///< "click PATH"
    int minArgs = 0;
    int maxArgs = 0;
    Handler run;
  };

  void add(const std::string& name, Command command);
  bool has(const std::string& name) const { return m_commands.count(name) > 0; }

  /// Splits a script into lines: '#' starts a comment, arguments are separated by blanks, and a
  /// double-quoted argument may hold blanks (\" and \\ inside it). Nothing when a line is malformed
  /// (an unclosed quote), with `error` naming the line.
  static std::optional<std::vector<Line>> tokenize(const std::string& text, std::string& error);

  /// Tokenizes and checks every line against the known commands.
  bool load(const std::string& text, std::string& error);
  /// Runs the loaded lines in order; 0 when every line succeeded, 1 at the first failure (its
  /// message, with the line number, goes to `err`).
  int run(std::ostream& out, std::ostream& err);

  /// Names and usages of every command, sorted, for --help and the docs.
  std::vector<std::string> usages() const;

 private:
  std::map<std::string, Command> m_commands;
  std::vector<Line> m_lines;
};

/// Parses a decimal number the way scripts write them ("0.5", "-1", "3"); nothing when it is not one.
std::optional<double> parseScriptNumber(const std::string& text);

}  // namespace cs
