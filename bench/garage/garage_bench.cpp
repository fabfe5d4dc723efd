// The garage as a player meets it: time from loading "MainGarage" (the whole catalogue built)
// to its first frame, headless and in a window; the peak resident memory of the process; and
// the median and 99th-percentile frame time of the first menu over the live showroom at each
// graphics level, and that menu's frame with the 3D view's edge smoothing off and on in turn, in
// blocks of frames, so that both meet the same moments of a busy machine. Run the window cases
// under Xvfb (tools/with_xvfb.sh); without a display they are skipped.
//
// On a busy machine the wall time of a frame swings with the neighbours sharing its cores, so
// each frame case also reports the processor time the whole process spent per frame (every
// rasteriser thread together, `cpu_ms`) and a peer measured in the same run: the render
// showcase under the UI gallery's panels (`BM_MenuOverViewFrame`, a menu over a live 3D view)
// at the same level. `garage_to_peer` compares the garage's processor time with it.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "demo/render_test_scene.h"
#include "demo/ui_gallery_scene.h"
#include "game_setup.h"
#include "garage/main_garage_manager.h"
#include "platform/app/command_line.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/lens_flare.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/projector.h"
#include "platform/render/renderer.h"
#include "platform/save/memory_save_store.h"
#include "process_usage.h"

namespace {

using Clock = std::chrono::steady_clock;

/// The peer's processor time per frame by level, filled by its case, read by the garage's.
double g_peerCpuMs[3] = {0.0, 0.0, 0.0};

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
  state.counters["peak_rss_mb"] = cs::bench::peakResidentMegabytes();
}

void BM_GarageLoadHeadless(benchmark::State& state) {
  loadToFirstFrame(state, true);
}
void BM_GarageLoadWindow(benchmark::State& state) {
  loadToFirstFrame(state, false);
}

/// Wall-clock frames (each finished by the rasteriser) and the process's processor time per
/// frame over the benchmark's iterations.
struct FrameTimes {
  std::vector<double> frames;  // sorted
  double cpuPerFrame = 0.0;
  void report(benchmark::State& state) const {
    const double median = frames.empty() ? 0.0 : frames[frames.size() / 2];
    const double p99 =
        frames.empty() ? 0.0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["fps"] = median > 0.0 ? 1000.0 / median : 0.0;
    state.counters["cpu_ms"] = cpuPerFrame;
  }
};

template <class Frame>
FrameTimes timeFrames(benchmark::State& state, Frame frame) {
  FrameTimes t;
  const double cpuStart = cs::bench::processMilliseconds();
  for (auto _ : state) {
    const auto start = Clock::now();
    frame();
    glFinish();
    t.frames.push_back(milliseconds(start));
  }
  if (!t.frames.empty())
    t.cpuPerFrame = (cs::bench::processMilliseconds() - cpuStart) / double(t.frames.size());
  std::sort(t.frames.begin(), t.frames.end());
  return t;
}

/// The garage's first menu in a window at the benchmark's graphics level, warmed up; false
/// (the case skipped) when the game cannot start.
bool openFirstMenu(Game& game, benchmark::State& state) {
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

void BM_GarageFirstMenuFrame(benchmark::State& state) {
  Game game(false, int(state.range(0)));
  if (!openFirstMenu(game, state)) return;
  const FrameTimes times = timeFrames(state, [&game] { game.setup->runFrames(1); });
  times.report(state);
  const int level = int(state.range(0));
  if (level >= 0 && level < 3 && g_peerCpuMs[level] > 0.0)
    state.counters["garage_to_peer"] = times.cpuPerFrame / g_peerCpuMs[level];
  if (const cs::Renderer* renderer = game.engine.service<cs::Renderer>()) {
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["cameras"] = renderer->stats().cameras;
    state.counters["ui_redrawn_px"] = double(renderer->stats().uiPixelsRedrawn);
  }
  state.counters["peak_rss_mb"] = cs::bench::peakResidentMegabytes();
}

// Where the first menu's frame goes: the same garage drawn in turn whole, without its UI,
// without the 3D view (the UI over a cleared window), without the sun's shadow map, the cars,
// the sky, the projected decals, the studio's lamps or the lens flares, with the car's far
// stand-in for its near mesh, with the scaled 3D view copied up by nearest pixels instead of
// filtered, with the UI drawn afresh over the view every frame instead of kept as a picture
// (filtered or nearest copy), and with a 3D view that draws nothing (what every frame pays for
// the view itself: clearing it, scaling it up and laying the UI's picture over it), a few
// frames each so that every variant meets the same moments of a busy machine. Reports each
// variant's processor time per frame; the differences are the parts' costs.
void BM_GarageFrameBreakdown(benchmark::State& state) {
  Game game(false, int(state.range(0)));
  if (!openFirstMenu(game, state)) return;
  cs::GameObject* canvas = game.engine.find("GarageCanvas");
  cs::GameObject* manager = game.engine.find("MainGarageManager");
  cs::Camera* camera =
      manager ? manager->getComponent<cs::MainGarageManager>()->ui.camera.get() : nullptr;
  if (!canvas || !camera) {
    state.SkipWithError("no garage canvas or camera");
    return;
  }
  cs::MainGarageManager& garage = *manager->getComponent<cs::MainGarageManager>();
  cs::GameObject* cars = garage.ui.carPosition.get();
  cs::GameObject* sky = game.engine.find("Sky");
  std::vector<cs::Projector*> projectors;
  for (cs::Projector* p : game.engine.activeComponents<cs::Projector>().items())
    projectors.push_back(p);
  std::vector<std::pair<cs::MeshRenderer*, float>> carLods;
  if (cars)
    for (cs::MeshRenderer* r : cars->getComponentsInChildren<cs::MeshRenderer>(true))
      if (r->lodMesh) carLods.emplace_back(r, r->lodDistance);
  cs::Renderer* renderer = game.engine.service<cs::Renderer>();
  const cs::GraphicsSettings levelSettings =
      renderer ? renderer->graphics() : cs::GraphicsSettings{};
  std::vector<cs::LensFlare*> flares;
  for (cs::LensFlare* f : game.engine.activeComponents<cs::LensFlare>().items())
    flares.push_back(f);
  std::vector<cs::Light*> lamps;  // the studio's lamps: every light but the sun
  for (cs::Light* l : game.engine.activeComponents<cs::Light>().items())
    if (l->type != cs::LightType::Directional) lamps.push_back(l);
  enum Variant {
    kWhole,
    kNoUi,
    kNo3d,
    kNoShadows,
    kNoCar,
    kNoSky,
    kNoDecals,
    kEmpty3d,
    kNoLamps,
    kFarCar,
    kNoFlares,
    kNearestStretch,
    kUiUncached,
    kUiUncachedNearest,
    kVariants
  };
  const char* names[kVariants] = {"whole_cpu_ms",       "no_ui_cpu_ms",
                                  "no_3d_cpu_ms",       "no_shadows_cpu_ms",
                                  "no_car_cpu_ms",      "no_sky_cpu_ms",
                                  "no_decals_cpu_ms",   "empty_3d_cpu_ms",
                                  "no_lamps_cpu_ms",    "far_car_cpu_ms",
                                  "no_flares_cpu_ms",   "nearest_stretch_cpu_ms",
                                  "ui_uncached_cpu_ms", "ui_uncached_nearest_cpu_ms"};
  const auto set = [&](int v) {
    canvas->setActive(v != kNoUi);
    camera->setEnabled(v != kNo3d);
    camera->shadows = v != kNoShadows;
    if (cars) cars->setActive(v != kNoCar);
    if (sky) sky->setActive(v != kNoSky && v != kEmpty3d);
    camera->cullingMask = v == kEmpty3d ? 0u : 0xffffffffu;
    for (cs::Projector* p : projectors) p->setEnabled(v != kNoDecals && v != kEmpty3d);
    for (cs::Light* l : lamps) l->setEnabled(v != kNoLamps);
    for (cs::LensFlare* f : flares) f->setEnabled(v != kNoFlares && v != kEmpty3d);
    for (auto& [r, d] : carLods) r->lodDistance = v == kFarCar ? 1e-4f : d;
    if (renderer) {
      cs::GraphicsSettings g = levelSettings;
      g.smoothStretch = v != kNearestStretch && v != kUiUncachedNearest;
      g.cacheUi = v != kUiUncached && v != kUiUncachedNearest;
      renderer->setGraphics(g);
    }
  };
  constexpr int kRun = 5;
  double cpu[kVariants] = {};
  int frames[kVariants] = {};
  int v = 0;
  for (auto _ : state) {
    set(v);
    game.setup->runFrames(2);  // the change settles (the UI's cache redraws once)
    glFinish();
    const double start = cs::bench::processMilliseconds();
    game.setup->runFrames(kRun);
    glFinish();
    cpu[v] += cs::bench::processMilliseconds() - start;
    frames[v] += kRun;
    v = (v + 1) % kVariants;
  }
  set(kWhole);
  for (int i = 0; i < kVariants; ++i)
    state.counters[names[i]] = frames[i] > 0 ? cpu[i] / frames[i] : 0.0;
  // What the shown car gives the rasteriser: its triangles near and as its far stand-in.
  double nearTriangles = 0.0, farTriangles = 0.0;
  if (cars)
    for (cs::MeshRenderer* r : cars->getComponentsInChildren<cs::MeshRenderer>(false)) {
      if (!r->enabled() || !r->mesh) continue;
      nearTriangles += double(r->mesh->triangleCount());
      farTriangles += double((r->lodMesh ? r->lodMesh : r->mesh)->triangleCount());
    }
  state.counters["car_triangles"] = nearTriangles;
  state.counters["car_far_triangles"] = farTriangles;
}

// The peer: the render showcase with the UI gallery's panels over it, in the same game set-up
// (window, renderer, UI) at the same level.
void BM_MenuOverViewFrame(benchmark::State& state) {
  Game game(false, int(state.range(0)));
  game.headlessRun = false;
  if (!game.setup) {
    state.SkipWithError(game.error.c_str());
    return;
  }
  game.engine.scenes().registerScene("MenuOverView", [](cs::Engine& e) {
    cs::buildRenderTestScene(e);
    cs::buildUiGallery(e);
  });
  game.engine.scenes().loadNow("MenuOverView");
  if (cs::Renderer* renderer = game.engine.service<cs::Renderer>())
    renderer->setGraphicsLevel(int(state.range(0)));
  game.setup->runFrames(90);
  glFinish();
  const FrameTimes times = timeFrames(state, [&game] { game.setup->runFrames(1); });
  times.report(state);
  const int level = int(state.range(0));
  if (level >= 0 && level < 3) g_peerCpuMs[level] = times.cpuPerFrame;
  if (const cs::Renderer* renderer = game.engine.service<cs::Renderer>())
    state.counters["draws"] = renderer->stats().drawCalls;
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

/// Ten frames with edge smoothing off, ten on, the order swapped every round; the first frame
/// after a switch is not timed. Besides the median wall time of each side, the processor time
/// per frame of each (all threads): on a busy machine it swings much less than the wall time.
void BM_GarageMenuFrameSmoothingSideBySide(benchmark::State& state) {
  Game game(false, int(state.range(0)));
  if (!openFirstMenu(game, state)) return;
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
      const double start = cs::bench::processMilliseconds();
      for (int i = 0; i < kBlock; ++i) frames[on ? 1 : 0].push_back(timedFrame(game));
      processor[on ? 1 : 0] += cs::bench::processMilliseconds() - start;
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
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Each level in turn, the peer right before the garage, so that both meet the same minute of
  // a busy machine.
  for (int level = 0; level <= 2; ++level) {
    benchmark::RegisterBenchmark("BM_MenuOverViewFrame", BM_MenuOverViewFrame)
        ->Arg(level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(300)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_GarageFirstMenuFrame", BM_GarageFirstMenuFrame)
        ->Arg(level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(300)
        ->UseRealTime();
  }
  for (int level = 0; level <= 2; ++level)
    benchmark::RegisterBenchmark("BM_GarageMenuFrameSmoothingSideBySide",
                                 BM_GarageMenuFrameSmoothingSideBySide)
        ->Arg(level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(15)
        ->UseRealTime();
  for (int level = 0; level <= 2; ++level)
    benchmark::RegisterBenchmark("BM_GarageFrameBreakdown", BM_GarageFrameBreakdown)
        ->Arg(level)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(140)
        ->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
