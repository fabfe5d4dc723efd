// The customisation pages as a player opens them, headless: opening the rims page (every rim of
// the catalogue built on the four wheels, and every tyre size) to its next frame, and one change
// of the colour picker on the full-body paint page to the next frame, beside a plain frame of
// the same page for comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game_setup.h"
#include "garage/garage_customization.h"
#include "garage/main_garage_manager.h"
#include "garage/tuning_color_setter.h"
#include "platform/app/command_line.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/save/memory_save_store.h"

namespace {

using Clock = std::chrono::steady_clock;

/// Frames that cover a page's camera move (one second) and the panels' fades.
constexpr long kSettleFrames = 80;

double milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

/// A headless game in the garage, the first car owned, the customisation menu open.
struct CustomizeMenu {
  cs::Log::Capture quiet;
  cs::MemorySaveStore save;
  cs::Engine engine;
  std::unique_ptr<cs::GameSetup> setup;
  std::string error;
  cs::GarageCustomization* pages = nullptr;

  CustomizeMenu() {
    cs::CommandLine commandLine;
    commandLine.headless = true;
    commandLine.scene = "Empty";
    save.setInt("isSigned", 1);  // no sign-in panel over the menu
    setup = std::make_unique<cs::GameSetup>(engine, save, commandLine);
    if (!setup->start(error)) {
      setup.reset();
      return;
    }
    engine.scenes().loadNow("MainGarage");
    setup->runFrames(kSettleFrames);
    cs::GameObject* o = engine.find("MainGarageManager");
    auto* garage = o ? o->getComponent<cs::MainGarageManager>() : nullptr;
    pages = garage ? garage->customization.get() : nullptr;
    if (!pages) {
      error = "no customisation menu in the garage";
      return;
    }
    pages->OpenVisual();
    setup->runFrames(kSettleFrames);
    if (pages->page() != "Main") error = "the customisation menu did not open";
  }
  ~CustomizeMenu() {
    if (setup) setup->shutdown();
  }
  bool ready(benchmark::State& state) {
    if (setup && pages && error.empty()) return true;
    state.SkipWithError(error.empty() ? "the game did not start" : error.c_str());
    return false;
  }
};

void BM_GarageRimsPageOpen(benchmark::State& state) {
  CustomizeMenu menu;
  if (!menu.ready(state)) return;
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = Clock::now();
    menu.pages->OpenRims();
    menu.setup->runFrames(1);
    times.push_back(milliseconds(start));
    state.PauseTiming();
    if (menu.pages->page() != "Rims") {
      state.SkipWithError("the rims page did not open");
      return;
    }
    // What the page built: every rim and every tyre size on the four wheels.
    state.counters["wheel_previews"] =
        double(4 * (menu.pages->showingRims.size() + menu.pages->showingTires.size()));
    menu.setup->runFrames(kSettleFrames);
    menu.pages->Back();
    menu.setup->runFrames(kSettleFrames);
    state.ResumeTiming();
  }
  state.counters["median_ms"] = median(times);
  state.counters["target_ms"] = 50.0;
}

void BM_GaragePickerChange(benchmark::State& state) {
  CustomizeMenu menu;
  if (!menu.ready(state)) return;
  menu.pages->OpenPaint();
  menu.setup->runFrames(kSettleFrames);
  menu.pages->OpenFullPaint();
  menu.setup->runFrames(kSettleFrames);
  if (menu.pages->page() != "Paint") {
    state.SkipWithError("the paint page did not open");
    return;
  }
  cs::TuningColorSetter& setter = *menu.pages->tcs;
  std::vector<double> changes, plain;
  float hue = 0.0f;
  for (auto _ : state) {
    hue = hue + 0.137f - float(int(hue + 0.137f));
    const auto start = Clock::now();
    setter.SetHue(hue);
    setter.SetSaturationBrightness(0.8f, 0.9f);
    menu.setup->runFrames(1);
    changes.push_back(milliseconds(start));
    state.PauseTiming();
    const auto still = Clock::now();
    menu.setup->runFrames(1);
    plain.push_back(milliseconds(still));
    state.ResumeTiming();
  }
  state.counters["change_frame_ms"] = median(changes);
  state.counters["plain_frame_ms"] = median(plain);
}

}  // namespace

BENCHMARK(BM_GarageRimsPageOpen)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_GaragePickerChange)->Unit(benchmark::kMillisecond)->Iterations(200)->UseRealTime();
