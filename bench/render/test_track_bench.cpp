// Frame time of the test track with the first car, the whole game as a player starts it (a
// fresh save, so car "010"), at 1280×720 per graphics level: the drivable car's model, paint
// and shadows in the scene they are made for. Reports the median frame and its 99th percentile
// over 500 frames, the median's rate and the processor time per frame, as the scene benchmarks
// of this program do. Its peer in the same run draws the same scene with every renderer's far
// stand-in forced at all distances (the light car models the garage line-up and traffic use far
// off), and reports the near model's median over the peer's as "near_over_far".
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "game_setup.h"
#include "platform/app/command_line.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/save/memory_save_store.h"
#include "process_usage.h"

namespace {

// Median frame of the near-model case per graphics level, for the peer's ratio.
double g_nearMedian[3] = {0.0, 0.0, 0.0};

/// Every renderer with a far stand-in draws it from any distance.
void forceFarModels(cs::Engine& engine) {
  for (cs::GameObject* root : engine.roots())
    for (cs::MeshRenderer* renderer : root->getComponentsInChildren<cs::MeshRenderer>(true))
      if (renderer->lodMesh) renderer->lodDistance = 1e-4f;
}

void runTestTrack(benchmark::State& state, bool farModels) {
  cs::Log::Capture quiet;
  cs::MemorySaveStore save;
  cs::Engine engine;
  cs::CommandLine commandLine;
  commandLine.scene = "TestTrack";
  commandLine.graphicsLevel = int(state.range(0));
  cs::GameSetup game(engine, save, commandLine);
  std::string error;
  if (!game.start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Warm-up: shader compilation, uploads, the car settling on its wheels.
  game.runFrames(30);
  if (farModels) forceFarModels(engine);
  game.runFrames(2);
  glFinish();
  std::vector<double> frames;
  const double cpuStart = cs::bench::processMilliseconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.runFrames(1);
    glFinish();
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  const double cpuPerFrame =
      frames.empty() ? 0.0 : (cs::bench::processMilliseconds() - cpuStart) / double(frames.size());
  std::sort(frames.begin(), frames.end());
  const double median = frames.empty() ? 0.0 : frames[frames.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = frames.empty() ? 0.0 : frames[(frames.size() * 99) / 100];
  state.counters["fps"] = median > 0.0 ? 1000.0 / median : 0.0;
  state.counters["cpu_ms"] = cpuPerFrame;
  const size_t level = std::min<size_t>(size_t(std::max<int64_t>(state.range(0), 0)), 2);
  if (!farModels) g_nearMedian[level] = median;
  if (farModels && median > 0.0 && g_nearMedian[level] > 0.0)
    state.counters["near_over_far"] = g_nearMedian[level] / median;
  game.shutdown();
}

void BM_TestTrackFirstCar(benchmark::State& state) {
  runTestTrack(state, false);
}
void BM_TestTrackFirstCarFarModels(benchmark::State& state) {
  runTestTrack(state, true);
}

}  // namespace

BENCHMARK(BM_TestTrackFirstCar)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500)
    ->UseRealTime();
BENCHMARK(BM_TestTrackFirstCarFarModels)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(500)
    ->UseRealTime();
