// The countersteer executable: reads the command line, opens the save, builds the engine and the
// game's scenes, then plays in a window or runs headless (optionally a scripted session).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game_setup.h"
#include "garage/map_pictures.h"
#include "platform/app/command_line.h"
#include "platform/app/headless_loop.h"
#include "platform/app/script_context.h"
#include "platform/app/script_runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/save/default_save_path.h"
#include "platform/save/sqlite_save_store.h"
#include "platform/services/json_lines_analytics.h"

namespace {

int runScript(const std::string& path, cs::ScriptRunner& runner) {
  std::string error;
  if (!runner.loadFile(path, error)) {
    std::cerr << "countersteer: " << error << "\n";
    return 2;
  }
  return runner.run(std::cout, std::cerr);
}

/// Where the garage keeps the map pictures it renders: $XDG_CACHE_HOME/countersteer/map-pictures,
/// else ~/.cache/countersteer/map-pictures; empty when neither is known.
std::filesystem::path mapPictureFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && *cache) return std::filesystem::path(cache) / "countersteer" / "map-pictures";
  const char* home = std::getenv("HOME");
  if (home && *home)
    return std::filesystem::path(home) / ".cache" / "countersteer" / "map-pictures";
  return {};
}

/// In a window the maps menu shows the pictures rendered from each map's scene; only a session
/// a player plays (no script, no frame count, not itself making a picture) renders the missing
/// ones, with this very program.
void configureMapPictures(const cs::CommandLine& cl) {
  if (cl.headless || cl.scenePicture) return;
  cs::MapPictures::folder = mapPictureFolder().string();
  if (!cl.scriptPath.empty() || cl.frames) return;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) cs::MapPictures::executable = self.string();
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto cl = cs::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!cl) {
    std::cerr << "countersteer: " << error << "\n" << cs::CommandLine::usage();
    return 2;
  }
  if (cl->help) {
    std::cout << cs::CommandLine::usage();
    return 0;
  }

  const std::filesystem::path savePath =
      cl->savePath.empty() ? cs::defaultSavePath() : std::filesystem::path(cl->savePath);
  auto save = cs::SqliteSaveStore::open(savePath);

  cs::Engine::Desc desc;
  desc.seed = cl->seed;
  cs::Engine engine(std::move(desc));
  engine.setService<cs::SaveStore>(save.get());
  // Analytics and attribution events go to a JSON-lines log beside the save.
  cs::JsonLinesAnalytics analytics(savePath.parent_path() / "analytics.jsonl", engine.clock());
  engine.setService<cs::AnalyticsService>(&analytics);

  configureMapPictures(*cl);
  cs::GameSetup game(engine, *save, *cl);
  if (!game.start(error)) {
    std::cerr << "countersteer: " << error << "\n";
    return 2;
  }

  int status = 0;
  if (!cl->scriptPath.empty()) {
    cs::ScriptRunner runner;
    game.addScriptCommands(runner);
    status = runScript(cl->scriptPath, runner);
  }
  if (status == 0) {
    const long frames = cl->frames.value_or(cl->headless || !cl->scriptPath.empty() ? 0 : -1);
    game.runFrames(frames);
    if (!cl->screenshotPath.empty()) {
      const std::string err = game.screenshot(cl->screenshotPath);
      if (!err.empty()) {
        std::cerr << "countersteer: " << err << "\n";
        status = 1;
      }
    }
  }
  game.shutdown();
  return status;
}
