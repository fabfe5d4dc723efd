/*
 * Reads the program's arguments into a CommandLine in one pass from left to right. An option
 * either sets a flag or takes the argument after it through a shared helper, and numbers go
 * through a strict parser. The first bad argument ends the pass with a message in `error` and no
 * result, so a caller never gets half-read options.
 */
#include "platform/app/command_line.h"

#include <charconv>

namespace cs {

namespace {
// Succeeds only when the number fills the whole text: "12" passes, while "12x", " 12", "+12" and
// an empty text fail, as does a number too large for T.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

const char* CommandLine::usage() {
  return "usage: countersteer [options]\n"
         "  --headless            run without a window or audio device\n"
         "  --frames N            stop after N frames\n"
         "  --scene NAME          start in scene NAME\n"
         "  --script FILE         run a scripted session (see docs/scripting.md)\n"
         "  --screenshot FILE     save the last frame as a PNG\n"
         "  --stats FILE          write one line per frame: frame, frame_ms, sim_ms, ui_ms,\n"
         "                        render_ms (wall time, then processor time of each part)\n"
         "  --save PATH           save database (default $XDG_DATA_HOME/countersteer/save.db)\n"
         "  --seed N              seed of the random source (default 1)\n"
         "  --config FILE         JSON configuration file\n"
         "  --size WxH            window size (default 1280x720)\n"
         "  --graphics N          graphics level 0 low, 1 medium, 2 high\n"
         "  --scene-picture       draw the 3D view alone, without menus, HUD or sound\n"
         "  --help                this text\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args,
                                              std::string& error) {
  CommandLine cl;
  // Starts at the first element, so `args` must not include the program's name: it would be
  // refused as an unknown option.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves `i` past it, so the loop does not read the value as an
    // option. The value is not checked for dashes: "--save --help" names a save path "--help".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      // An empty path or name would quietly mean the default (the real save, the first scene).
      if (args[i + 1].empty()) {
        error = a + " needs a value, not an empty one";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      cl.headless = true;
    } else if (a == "--scene-picture") {
      cl.scenePicture = true;
    } else if (a == "--help" || a == "-h") {
      cl.help = true;
    } else if (a == "--frames") {
      // Parsed into a local so that `frames` stays unset unless the option is given; 0 is a valid
      // count and differs from unset.
      long n = 0;
      if (!value(v)) return std::nullopt;
      if (!parseNumber(v, n) || n < 0) {
        error = "--frames needs a whole number of frames, not '" + v + "'";
        return std::nullopt;
      }
      cl.frames = n;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      // The seed is unsigned, so the parser itself refuses a minus sign and no range check is
      // needed.
      if (!parseNumber(v, cl.seed)) {
        error = "--seed needs a non-negative whole number, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--graphics") {
      if (!value(v)) return std::nullopt;
      // The default of -1 cannot be typed, so it still tells that the option was not given.
      if (!parseNumber(v, cl.graphicsLevel) || cl.graphicsLevel < 0 || cl.graphicsLevel > 2) {
        error = "--graphics needs 0, 1 or 2, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      const auto x = v.find('x');
      // Split at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because
      // "720x2" is not wholly a number.
      if (x == std::string::npos || !parseNumber(v.substr(0, x), cl.width) ||
          !parseNumber(v.substr(x + 1), cl.height) || cl.width < 64 || cl.height < 64) {
        error = "--size needs WIDTHxHEIGHT of at least 64x64, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--save") {
      if (!value(cl.savePath)) return std::nullopt;
    } else if (a == "--config") {
      if (!value(cl.configPath)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(cl.scriptPath)) return std::nullopt;
    } else if (a == "--scene") {
      if (!value(cl.scene)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(cl.screenshotPath)) return std::nullopt;
    } else if (a == "--stats") {
      if (!value(cl.statsPath)) return std::nullopt;
      if (cl.statsPath.empty()) {
        error = "--stats needs a file name";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // A value option given twice keeps its last value.
  return cl;
}

}  // namespace cs
