#pragma once

#include <filesystem>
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
  using Handler =
      std::function<std::string(const std::vector<std::string>& args, std::ostream& out)>;
  /// Checks a command's arguments before anything runs; an empty string when they are good.
  using Check = std::function<std::string(const std::vector<std::string>& args)>;
  struct Command {
    std::string usage;  ///< "click PATH"
    int minArgs = 0;
    int maxArgs = 0;
    Handler run;
  };

  void add(const std::string& name, Command command);
  /// A command whose arguments `check` vets at load: its refusal stops the load with the line
  /// number, so a script with a bad number runs nothing.
  void add(const std::string& name, Command command, Check check);
  bool has(const std::string& name) const { return m_commands.count(name) > 0; }

  /// Splits a script into lines: '#' starts a comment, arguments are separated by blanks, and a
  /// double-quoted argument may hold blanks (\" and \\ inside it). Nothing when a line is malformed
  /// (an unclosed quote), with `error` naming the line.
  static std::optional<std::vector<Line>> tokenize(const std::string& text, std::string& error);

  /// Tokenizes and checks every line against the known commands.
  bool load(const std::string& text, std::string& error);
  /// `load` of a script file; false with a message naming the file when it is not a readable
  /// regular file (a folder, say) or does not load.
  bool loadFile(const std::filesystem::path& path, std::string& error);
  /// Runs the loaded lines in order; 0 when every line succeeded, 1 at the first failure (its
  /// message, with the line number, goes to `err`).
  int run(std::ostream& out, std::ostream& err);

  /// Names and usages of every command, sorted, for --help and the docs.
  std::vector<std::string> usages() const;

 private:
  std::map<std::string, Command> m_commands;
  std::map<std::string, Check> m_checks;
  std::vector<Line> m_lines;
};

/// Parses a decimal number the way scripts write them ("0.5", "-1", "3"); nothing when it is not
/// one, or when it is not finite ("inf", "nan", "1e999").
std::optional<double> parseScriptNumber(const std::string& text);

/// The longest wait one script line may ask for, seconds of game time, and the most frames.
inline constexpr double kMaxScriptSeconds = 3600.0;
inline constexpr long kMaxScriptFrames = 216000;

/// "" when `text` is a number from `lo` to `hi` (a whole one when `whole`), else what it should
/// have been, for the command's message: "a number of seconds from 0 to 3600, not 'inf'".
std::string checkScriptNumber(const std::string& text, double lo, double hi, bool whole,
                              const std::string& what);

}  // namespace cs
