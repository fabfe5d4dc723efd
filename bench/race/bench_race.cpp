// The race scene's cost: how many times faster than real time a four-car race simulates
// headless (every car on the AI; run pinned to one core, `taskset -c 2`), and the frame time of
// the race with its HUD in a real window at the low graphics level (under Xvfb in CI, so Mesa's
// software rasteriser draws; skipped without a display).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "game_setup.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/save/memory_save_store.h"
#include "racing/race_scene.h"
#include "racing/ui_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

struct Game {
  explicit Game(bool headless, int graphicsLevel = 0) {
    cs::RaceSceneOptions& o = cs::RaceSceneOptions::current();
    o.playerByAi = true;
    o.dollyShot = false;
    o.laps = 0;
    cs::CommandLine cl;
    cl.headless = headless;
    cl.scene = "Race";
    cl.graphicsLevel = graphicsLevel;
    setup = std::make_unique<cs::GameSetup>(engine, save, cl);
    started = setup->start(error);
  }
  ~Game() { setup->shutdown(); }

  cs::MemorySaveStore save;
  cs::Engine engine;
  std::unique_ptr<cs::GameSetup> setup;
  std::string error;
  bool started = false;
};

/// Simulated seconds per wall-clock second over a minute of racing after the green light.
void BM_RaceHeadless(benchmark::State& state) {
  constexpr int kRaceSeconds = 60;
  double simulated = 0.0, wall = 0.0;
  for (auto _ : state) {
    Game game(true);
    if (!game.started) {
      state.SkipWithError(game.error.c_str());
      return;
    }
    game.setup->runFrames(12 * 60);  // the lamps and the getaway
    const auto start = Clock::now();
    game.setup->runFrames(kRaceSeconds * 60);
    const double took = seconds(start);
    state.SetIterationTime(took);
    wall += took;
    simulated += kRaceSeconds;
  }
  state.counters["realtime_x"] = wall > 0.0 ? simulated / wall : 0.0;
}

/// The median frame of the race at graphics level `range(0)`, 1280x720, chase camera and HUD.
void BM_RaceFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display");
    return;
  }
  Game game(false, int(state.range(0)));
  if (!game.started) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  game.setup->runFrames(12 * 60);  // warm up and get the pack moving
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = Clock::now();
    game.setup->runFrames(1);
    frames.push_back(seconds(start) * 1e3);
  }
  std::sort(frames.begin(), frames.end());
  const double median = frames.empty() ? 0.0 : frames[frames.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["fps"] = median > 0.0 ? 1000.0 / median : 0.0;
  if (const cs::Renderer* renderer = game.engine.service<cs::Renderer>()) {
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["cameras"] = renderer->stats().cameras;
  }
}

}  // namespace

BENCHMARK(BM_RaceHeadless)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(BM_RaceFrame)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

BENCHMARK_MAIN();
