// The open world's costs: how many times faster than real time "Freeroam" simulates headless
// (fixed 1/60 s frames, the car driving round the city), and the frame time at 1280×720 per
// graphics level in a window (run under Xvfb in CI, so Mesa's software rasteriser draws):
// median and 99th percentile, the processor time a frame costs, with the process's peak resident
// memory.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "game_setup.h"
#include "platform/app/command_line.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/save/memory_save_store.h"
#include "platform/vehicle/vehicle_controller.h"
#include "state/the_manager.h"

namespace {

/// Seconds of processor time the whole process (the rasteriser's threads too) has used.
double processorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;
}

/// The car's own input, written directly: full gas and a slow weave, so the frame has the
/// car moving through the streets, turning and sliding now and then.
void drive(int frame) {
  cs::VehicleController* car = cs::TheManager::carController.get();
  if (!car) return;
  car->driver.reset();
  car->input.gas = 1.0f;
  car->input.steer = 0.35f * std::sin(float(frame) * 0.02f);
}

struct Game {
  cs::MemorySaveStore save;
  cs::Engine engine;
  std::unique_ptr<cs::GameSetup> setup;
  std::string error;
  bool start(bool headless, int level, const char* scene = "Freeroam") {
    cs::CommandLine commandLine;
    commandLine.scene = scene;
    commandLine.headless = headless;
    commandLine.graphicsLevel = level;
    setup = std::make_unique<cs::GameSetup>(engine, save, commandLine);
    return setup->start(error);
  }
};

void BM_FreeroamHeadless(benchmark::State& state) {
  cs::Log::Capture quiet;
  Game game;
  if (!game.start(true, 0)) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  game.setup->runFrames(30);
  int frame = 0;
  long frames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    drive(frame++);
    game.setup->runFrames(1);
    ++frames;
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["times_real_time"] = wall > 0.0 ? double(frames) / 60.0 / wall : 0.0;
  state.counters["peak_rss_mb"] = peakResidentMegabytes();
  game.setup->shutdown();
}

/// The frame of `scene` at graphics level `range(0)` in a 1280×720 window.
void measureFrames(benchmark::State& state, const char* scene) {
  cs::Log::Capture quiet;
  Game game;
  if (!game.start(false, int(state.range(0)), scene)) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  // Warm-up: shader compilation, uploads, the car settling on its wheels.
  game.setup->runFrames(30);
  glFinish();
  std::vector<double> frames;
  int frame = 0;
  const double processorAtStart = processorSeconds();
  for (auto _ : state) {
    drive(frame++);
    const auto start = std::chrono::steady_clock::now();
    game.setup->runFrames(1);
    glFinish();
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(frames.begin(), frames.end());
  const auto at = [&frames](double share) {
    return frames.empty()
               ? 0.0
               : frames[std::min(frames.size() - 1, std::size_t(share * double(frames.size())))];
  };
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["fps"] = at(0.5) > 0.0 ? 1000.0 / at(0.5) : 0.0;
  // Processor time per frame, all threads: on a shared machine it moves less than the wall.
  state.counters["cpu_ms"] =
      frames.empty() ? 0.0 : (processorSeconds() - processorAtStart) * 1e3 / double(frames.size());
  state.counters["peak_rss_mb"] = peakResidentMegabytes();
  if (const cs::Renderer* renderer = game.engine.service<cs::Renderer>())
    state.counters["draws"] = renderer->stats().drawCalls;
  game.setup->shutdown();
}

void BM_FreeroamFrame(benchmark::State& state) {
  measureFrames(state, "Freeroam");
}

// A peer measured in the same run: the test track's pad and car at the same level. On a shared
// machine the ratio of the two frame times says more than either figure alone.
void BM_TestTrackFramePeer(benchmark::State& state) {
  measureFrames(state, "TestTrack");
}

}  // namespace

BENCHMARK(BM_FreeroamHeadless)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_FreeroamFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
BENCHMARK(BM_TestTrackFramePeer)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

BENCHMARK_MAIN();
