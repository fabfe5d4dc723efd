// Frame time of the "RenderTest" and "UiGallery" scenes, and of the gallery over the showcase
// (a menu over a live view), at 1280×720 per graphics level, in a real window (under
// Xvfb in CI, so Mesa's software rasteriser draws). Every case draws kFrames frames and
// reports the median frame, its 99th percentile and the median's rate, and the processor time
// the whole process spent per frame (all rasteriser threads together): on a busy machine the
// wall time swings with the neighbours, the processor time much less, and divided by the core
// count it estimates the frame on an otherwise idle machine.
//
// "RenderTestWithProps" is the showcase with 2,000 static props (each its own renderer, mesh
// and material, casting shadows) in a field behind the camera, out of its view and out of the
// sun's shadow range: a frame should cost what is seen, not what exists. It runs next to the
// plain showcase at each level, so that the two are compared in the same minute.
// "RenderTestPropsSideBySide" draws that scene with the prop field switched on and off in turn,
// a few frames each, so that both meet the same moment of a busy machine, and reports the median
// frame of each, the main thread's processor time per frame of each (where the scene is walked
// and culled) and the ratios. "RenderTestSmoothingSideBySide" and
// "MenuOverViewSmoothingSideBySide" do the same with the view's edge smoothing off and on (the
// level's choice overridden both ways), alone and in the pass that also lays a menu over it.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo/render_test_scene.h"
#include "demo/ui_gallery_scene.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"
#include "process_usage.h"

namespace {

constexpr int kFrames = 500;
constexpr int kProps = 2000;

cs::Window* sharedWindow() {
  static std::unique_ptr<cs::Window> window = [] {
    cs::WindowDesc desc;
    desc.title = "Countersteer render benchmark";
    desc.resizable = false;
    return cs::Window::create(desc);
  }();
  return window.get();
}

double threadMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

/// A 50 × 40 field of small boxes, 4 m apart, well behind the showcase's camera, under one
/// "PropField" object.
void addPropsBehindCamera(cs::Engine& engine) {
  auto mesh = std::make_shared<cs::Mesh>(cs::primitives::box({1.0f, 1.0f, 1.0f}));
  cs::GameObject& field = engine.createObject("PropField");
  for (int i = 0; i < kProps; ++i) {
    cs::GameObject& prop = engine.createObject("Prop" + std::to_string(i), &field);
    prop.transform().setPosition(
        {150.0f + 4.0f * float(i % 50), 0.5f, 200.0f + 4.0f * float(i / 50)});
    auto surface = std::make_shared<cs::Material>(cs::ShaderKind::Standard, "Prop");
    surface->setColor(cs::Color(0.6f, 0.5f, 0.4f, 1.0f));
    prop.addComponent<cs::MeshRenderer>(mesh, surface);
  }
}

/// Frames with a feature off and on in turn (`switchTo`), kSideBySideBlock each, the order
/// swapped every round; the first frame after a switch is not timed (it brings the switch up to
/// date). Counters are named "<off>_ms", "<on>_ms" and so on.
void runSideBySide(benchmark::State& state, cs::Engine& engine,
                   const std::function<void(bool)>& switchTo, const std::string& off,
                   const std::string& on) {
  constexpr int kSideBySideBlock = 10;
  std::vector<double> wall[2], thread[2];
  bool propsFirst = false;
  auto block = [&](bool props) {
    switchTo(props);
    engine.frame(1.0f / 60.0f);
    glFinish();
    for (int i = 0; i < kSideBySideBlock; ++i) {
      const double cpuStart = threadMilliseconds();
      const auto start = std::chrono::steady_clock::now();
      engine.frame(1.0f / 60.0f);
      glFinish();
      wall[props].push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
      thread[props].push_back(threadMilliseconds() - cpuStart);
    }
  };
  for (auto _ : state) {
    block(propsFirst);
    block(!propsFirst);
    propsFirst = !propsFirst;
  }
  const double plainMs = median(wall[0]), propsMs = median(wall[1]);
  const double plainCpu = median(thread[0]), propsCpu = median(thread[1]);
  state.counters[off + "_ms"] = plainMs;
  state.counters[on + "_ms"] = propsMs;
  state.counters["ratio"] = plainMs > 0.0 ? propsMs / plainMs : 0.0;
  state.counters[off + "_main_cpu_ms"] = plainCpu;
  state.counters[on + "_main_cpu_ms"] = propsCpu;
  state.counters["main_cpu_ratio"] = plainCpu > 0.0 ? propsCpu / plainCpu : 0.0;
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
  engine.scenes().registerScene("RenderTestWithProps", [](cs::Engine& e) {
    cs::buildRenderTestScene(e);
    addPropsBehindCamera(e);
  });
  const bool propsSideBySide = scene == "RenderTestPropsSideBySide";
  const std::string smoothingSuffix = "SmoothingSideBySide";
  const bool smoothingSideBySide = scene.ends_with(smoothingSuffix);
  engine.scenes().loadNow(propsSideBySide ? std::string("RenderTestWithProps")
                          : smoothingSideBySide
                              ? scene.substr(0, scene.size() - smoothingSuffix.size())
                              : scene);
  // Warm-up: shader compilation, uploads, the first shadow map.
  for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60.0f);
  glFinish();
  if (propsSideBySide || smoothingSideBySide) {
    if (propsSideBySide) {
      cs::GameObject& field = *engine.find("PropField");
      runSideBySide(
          state, engine, [&](bool on) { field.setActive(on); }, "plain", "props");
    } else {
      runSideBySide(
          state, engine,
          [&](bool on) {
            cs::GraphicsSettings g = renderer.graphics();
            g.edgeSmoothing = on;
            renderer.setGraphics(g);
          },
          "hard", "smoothed");
    }
    engine.removeSubsystem(renderer);
    engine.removeSubsystem(ui);
    engine.clear();
    return;
  }

  std::vector<double> frames;
  const double cpuStart = cs::bench::processMilliseconds();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.frame(1.0f / 60.0f);
    glFinish();  // count the rasteriser's work, not only the queueing of it
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  const double cpuPerFrame =
      frames.empty() ? 0.0 : (cs::bench::processMilliseconds() - cpuStart) / double(frames.size());
  std::sort(frames.begin(), frames.end());
  const double median = frames.empty() ? 0.0 : frames[frames.size() / 2];
  const double p99 = frames.empty() ? 0.0 : frames[(frames.size() * 99) / 100];
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["fps"] = median > 0.0 ? 1000.0 / median : 0.0;
  state.counters["cpu_ms"] = cpuPerFrame;
  state.counters["draws"] = renderer.stats().drawCalls;
  state.counters["scale"] = renderer.graphics().renderScale;
  state.SetLabel(window->glRenderer());
  engine.removeSubsystem(renderer);
  engine.removeSubsystem(ui);
  engine.clear();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Each level (low, medium, high) in turn, its scenes next to each other.
  const char* scenes[] = {"RenderTest",
                          "RenderTestWithProps",
                          "RenderTestPropsSideBySide",
                          "RenderTestSmoothingSideBySide",
                          "UiGallery",
                          "MenuOverView",
                          "MenuOverViewSmoothingSideBySide"};
  for (int level = 0; level <= 2; ++level)
    for (const char* scene : scenes) {
      const bool sideBySide = std::string(scene).ends_with("SideBySide");
      benchmark::RegisterBenchmark((std::string("BM_") + scene + "Scene").c_str(),
                                   [scene](benchmark::State& state) { BM_Scene(state, scene); })
          ->Arg(level)
          // A round of the side-by-side case is two blocks of ten frames and two untimed ones.
          ->Iterations(sideBySide ? kFrames / 20 : kFrames)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
