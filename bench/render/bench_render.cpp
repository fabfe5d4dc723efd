// Frame time of the "RenderTest" and "UiGallery" scenes, and of the gallery over the showcase
// (a menu over a live view), at 1280×720 per graphics level, in a real window (under
// Xvfb in CI, so Mesa's software rasteriser draws). Reports the median frame and its rate, and
// the processor time the whole process spent per frame (all rasteriser threads together): on a
// busy machine the wall time swings with the neighbours, the processor time much less, and
// divided by the core count it estimates the frame on an otherwise idle machine.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

#include "demo/render_test_scene.h"
#include "demo/ui_gallery_scene.h"
#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"

namespace {

double processMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

cs::Window* sharedWindow() {
  static std::unique_ptr<cs::Window> window = [] {
    cs::WindowDesc desc;
    desc.title = "Countersteer render benchmark";
    desc.resizable = false;
    return cs::Window::create(desc);
  }();
  return window.get();
}

void BM_Scene(benchmark::State& state, const std::string& scene) {
  cs::Window* window = sharedWindow();
  if (!window) {
    state.SkipWithError("no display");
    return;
  }
  cs::Engine engine;
  // The UI builds its draw list before the renderer draws it, as in the game.
  cs::UiSystem ui(engine);
  ui.setWindowSize(window->width(), window->height());
  engine.addSubsystem(ui);
  cs::Renderer renderer(engine, *window);
  renderer.setGraphicsLevel(int(state.range(0)));
  renderer.setUiDrawList(&ui.drawList());
  engine.addSubsystem(renderer);
  cs::registerRenderTestScene(engine.scenes());
  cs::registerUiGalleryScene(engine.scenes());
  // A menu over a live 3D view, as in the garage: the showcase under the gallery's panels.
  engine.scenes().registerScene("MenuOverView", [](cs::Engine& e) {
    cs::buildRenderTestScene(e);
    cs::buildUiGallery(e);
  });
  engine.scenes().loadNow(scene);
  // Warm-up: shader compilation, uploads, the first shadow map.
  for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60.0f);
  glFinish();

  std::vector<double> frames;
  const double cpuStart = processMilliseconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.frame(1.0f / 60.0f);
    glFinish();  // count the rasteriser's work, not only the queueing of it
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  const double cpuPerFrame =
      frames.empty() ? 0.0 : (processMilliseconds() - cpuStart) / double(frames.size());
  std::sort(frames.begin(), frames.end());
  const double median = frames.empty() ? 0.0 : frames[frames.size() / 2];
  state.counters["median_ms"] = median;
  state.counters["fps"] = median > 0.0 ? 1000.0 / median : 0.0;
  state.counters["cpu_ms"] = cpuPerFrame;
  state.counters["draws"] = renderer.stats().drawCalls;
  state.counters["scale"] = renderer.graphics().renderScale;
  state.SetLabel(window->glRenderer());
  engine.removeSubsystem(renderer);
  engine.removeSubsystem(ui);
  engine.clear();
}

void BM_RenderTestScene(benchmark::State& state) {
  BM_Scene(state, "RenderTest");
}
void BM_UiGalleryScene(benchmark::State& state) {
  BM_Scene(state, "UiGallery");
}
void BM_MenuOverViewScene(benchmark::State& state) {
  BM_Scene(state, "MenuOverView");
}

}  // namespace

/// Every scene at each graphics level: low, medium, high.
void atEveryLevel(benchmark::internal::Benchmark* b) {
  b->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(1.5)->UseRealTime();
}

BENCHMARK(BM_RenderTestScene)->Apply(atEveryLevel);
BENCHMARK(BM_UiGalleryScene)->Apply(atEveryLevel);
BENCHMARK(BM_MenuOverViewScene)->Apply(atEveryLevel);

BENCHMARK_MAIN();
