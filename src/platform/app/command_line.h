#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cs {

/// What the countersteer executable was asked to do.
struct CommandLine {
  bool headless = false;       ///< no window, no audio device; fixed frame time
  bool scenePicture = false;   ///< draw the 3D view alone, silent: a picture of a scene
  std::optional<long> frames;  ///< stop after this many frames
  std::string savePath;        ///< empty: the default save location
  uint64_t seed = 1;           ///< the one random source's seed
  std::string configPath;      ///< JSON configuration file, optional
  std::string scriptPath;      ///< a scripted session to run
  std::string scene;           ///< scene to start in instead of the normal start-up
  std::string screenshotPath;  ///< PNG of the last frame
  std::string statsPath;       ///< one line of frame times per frame (FrameStatsFile)
  int width = 1280;
  int height = 720;
  int graphicsLevel = -1;  ///< -1: from the saved setting
  bool help = false;

  /// Parses argv; on a bad argument returns nothing and sets `error` to a message naming it.
  static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
  static const char* usage();
};

}  // namespace cs
