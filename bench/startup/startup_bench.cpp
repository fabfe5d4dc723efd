// Start-up as the player waits for it: from the start of the countersteer process to the first
// frame of the garage (the start scene's frame, then the garage's first), and the process's exit
// right after it, so the figure is an upper bound. Headless, and in a window when there is a
// display (run_bench.sh gives it a private one); with a fresh save and with a save of 20 owned
// cars. Pin it to one core (taskset -c 0) to compare with the one-second target.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cars/car_content.h"
#include "cars/stock_car_properties.h"
#include "platform/core/resources.h"
#include "platform/save/sqlite_save_store.h"
#include "state/car_prefs.h"
#include "state/first_run.h"

extern char** environ;

namespace cs {
namespace {

constexpr int kOwnedCars = 20;

std::filesystem::path tempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cs_startup_XXXXXX").string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// A save that has been through the first run and owns every catalogue car (20 of them), each
// with its stock keys, as a player's save late in the game.
void fillGarage(const std::filesystem::path& save) {
  auto store = SqliteSaveStore::open(save);
  Resources resources(CS_ASSET_ROOT);
  registerCarContent(resources);
  int owned = 0;
  for (const auto& [path, record] : resources.loadAll<StockCarProperties>("CarPrefabs")) {
    if (owned == kOwnedCars) break;
    if (record->carID == kFirstCarID) RunFirstRunSetup(*store, *record);
    SaveTransaction t(*store);
    store->setInt(record->carID, 1);
    SetCarPrefs(*store, *record);
    t.commit();
    ++owned;
  }
  store->setInt("Cash", 250000);
  store->setInt("isSigned", 1);
}

// Runs the game to its second frame; seconds from spawn to exit, or a negative value on failure.
double runOnce(const std::filesystem::path& save, bool headless) {
  std::vector<std::string> args = {COUNTERSTEER_EXE, "--save", save.string(), "--frames", "2"};
  if (headless) args.push_back("--headless");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", 1, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", 1, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1.0;
  int status = 0;
  waitpid(pid, &status, 0);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
  return std::chrono::duration<double>(end - start).count();
}

void BM_StartupToFirstGarageFrame(benchmark::State& state) {
  const bool headless = state.range(0) == 1;
  const bool fullGarage = state.range(1) == 1;
  if (!headless && !std::getenv("DISPLAY")) {
    state.SkipWithError("no display (run under tools/with_xvfb.sh)");
    return;
  }
  const std::filesystem::path folder = tempFolder();
  const auto save = folder / "save.db";
  if (fullGarage) fillGarage(save);
  for (auto _ : state) {
    // A fresh save each time for the fresh case: the first run's writes are part of it.
    if (!fullGarage) {
      state.PauseTiming();
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
      std::filesystem::create_directories(folder);
      state.ResumeTiming();
    }
    const double seconds = runOnce(save, headless);
    if (seconds < 0) {
      state.SkipWithError("the game did not start");
      break;
    }
    state.SetIterationTime(seconds);
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

BENCHMARK(BM_StartupToFirstGarageFrame)
    ->ArgNames({"headless", "ownedCars20"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace cs

BENCHMARK_MAIN();
