// The garage as a player meets it: time from loading "MainGarage" (the whole catalogue built)
// to its first frame, headless and in a window; the peak resident memory of the process; and
// the median and 99th-percentile frame time of the first menu over the live showroom at each
// graphics level; and that menu's frame with the 3D view's edge smoothing off and on in turn, in
// blocks of frames, so that both meet the same moments of a busy machine. Run the window cases
// under Xvfb (tools/with_xvfb.sh); without a display they are skipped.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "game_setup.h"
#include "platform/app/command_line.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/save/memory_save_store.h"

namespace {

using Clock = std::chrono::steady_clock;

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

/// Processor time of the whole process (every rasteriser thread), in milliseconds.
double processMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

/// A started game on a save that has had its first garage (so no first-run work is timed).
struct Game {
  cs::Log::Capture quiet;
  cs::MemorySaveStore save;
  cs::Engine engine;
  std::unique_ptr<cs::GameSetup> setup;
  std::string error;
  explicit Game(bool headless, int graphicsLevel = 1) {
    cs::CommandLine commandLine;
    commandLine.headless = headless;
    commandLine.scene = "Empty";
    commandLine.graphicsLevel = graphicsLevel;
    save.setInt("isSigned", 1);  // no sign-in panel over the menu
    setup = std::make_unique<cs::GameSetup>(engine, save, commandLine);
    if (!setup->start(error)) setup.reset();
  }
  ~Game() {
    if (setup) setup->shutdown();
  }
  /// Loads the garage and runs its first frame; the milliseconds it took.
  double loadGarage() {
    const auto start = Clock::now();
    engine.scenes().loadNow("MainGarage");
    setup->runFrames(1);
    if (!engineHeadless()) glFinish();
    return milliseconds(start);
  }
  bool engineHeadless() const { return headlessRun; }
  bool headlessRun = true;
};

void loadToFirstFrame(benchmark::State& state, bool headless) {
  Game game(headless);
  game.headlessRun = headless;
  if (!game.setup) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  // The first garage of the run also makes every car's model once (later garages reuse them)
  // and writes the save's first-run keys.
  const double cold = game.loadGarage();
  std::vector<double> times;
  for (auto _ : state) times.push_back(game.loadGarage());
  std::sort(times.begin(), times.end());
  state.counters["first_ms"] = cold;
  state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
  state.counters["peak_rss_mb"] = peakResidentMegabytes();
}

void BM_GarageLoadHeadless(benchmark::State& state) {
  loadToFirstFrame(state, true);
}
void BM_GarageLoadWindow(benchmark::State& state) {
  loadToFirstFrame(state, false);
}

/// The garage's first menu at the benchmark's level, warmed up; false (skipped) without one.
bool openMenu(benchmark::State& state, Game& game) {
  game.headlessRun = false;
  if (!game.setup) {
    state.SkipWithError(game.error.c_str());
    return false;
  }
  // The first garage writes the first-run keys (medium graphics); the garage applies the saved
  // level when it opens, so the level is saved over them and the garage opened again.
  game.loadGarage();
  game.save.setInt("CurrentGraphicsLevel", int(state.range(0)));
  game.loadGarage();
  // Warm-up: shaders, uploads, the title and panels' fades, the car settling.
  game.setup->runFrames(90);
  glFinish();
  return true;
}

double timedFrame(Game& game) {
  const auto start = Clock::now();
  game.setup->runFrames(1);
  glFinish();
  return milliseconds(start);
}

double median(std::vector<double> frames) {
  std::sort(frames.begin(), frames.end());
  return frames.empty() ? 0.0 : frames[frames.size() / 2];
}

void BM_GarageFirstMenuFrame(benchmark::State& state) {
  Game game(false, int(state.range(0)));
  if (!openMenu(state, game)) return;
  std::vector<double> frames;
  for (auto _ : state) frames.push_back(timedFrame(game));
  std::sort(frames.begin(), frames.end());
  const double p99 =
      frames.empty() ? 0.0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  state.counters["median_ms"] = median(frames);
  state.counters["p99_ms"] = p99;
  state.counters["fps"] = median(frames) > 0.0 ? 1000.0 / median(frames) : 0.0;
  state.counters["peak_rss_mb"] = peakResidentMegabytes();
}

/// Ten frames with edge smoothing off, ten on, the order swapped every round; the first frame
/// after a switch is not timed. Besides the median wall time of each side, the processor time
/// per frame of each (all threads): on a busy machine it swings much less than the wall time.
void BM_GarageMenuFrameSmoothingSideBySide(benchmark::State& state) {
  Game game(false, int(state.range(0)));
  if (!openMenu(state, game)) return;
  cs::Renderer* renderer = game.engine.service<cs::Renderer>();
  if (!renderer) {
    state.SkipWithError("no renderer");
    return;
  }
  constexpr int kBlock = 10;
  std::vector<double> frames[2];
  double processor[2] = {0.0, 0.0};
  bool onFirst = false;
  for (auto _ : state) {
    for (const bool on : {onFirst, !onFirst}) {
      cs::GraphicsSettings g = renderer->graphics();
      g.edgeSmoothing = on;
      renderer->setGraphics(g);
      timedFrame(game);
      const double start = processMilliseconds();
      for (int i = 0; i < kBlock; ++i) frames[on ? 1 : 0].push_back(timedFrame(game));
      processor[on ? 1 : 0] += processMilliseconds() - start;
    }
    onFirst = !onFirst;
  }
  const double hard = median(frames[0]), smoothed = median(frames[1]);
  state.counters["hard_ms"] = hard;
  state.counters["smoothed_ms"] = smoothed;
  state.counters["hard_fps"] = hard > 0.0 ? 1000.0 / hard : 0.0;
  state.counters["smoothed_fps"] = smoothed > 0.0 ? 1000.0 / smoothed : 0.0;
  state.counters["ratio"] = hard > 0.0 ? smoothed / hard : 0.0;
  const double perSide = double(std::max<std::size_t>(frames[0].size(), 1));
  state.counters["hard_cpu_ms"] = processor[0] / perSide;
  state.counters["smoothed_cpu_ms"] = processor[1] / perSide;
}

}  // namespace

BENCHMARK(BM_GarageLoadHeadless)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_GarageLoadWindow)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_GarageFirstMenuFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();
BENCHMARK(BM_GarageMenuFrameSmoothingSideBySide)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(15)
    ->UseRealTime();
BENCHMARK_MAIN();
