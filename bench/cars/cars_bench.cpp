// Building cars headless: every menu model of the catalogue (what the garage's line-up costs),
// and one drivable car (what a driving scene's start costs). "Cold" runs make every mesh from the
// car's record; "warm" runs reuse the meshes an earlier build made, as a second visit does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "cars/assembly/car_assembly.h"
#include "cars/car_content.h"
#include "cars/current_car.h"
#include "cars/stock_car_catalog.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/save/memory_save_store.h"
#include "state/car_prefs.h"
#include "state/the_manager.h"

namespace cs {
namespace {

/// An engine with the car content and a player who owns every car.
struct Garage {
  Engine engine;
  std::unique_ptr<PhysicsWorld> physics = std::make_unique<PhysicsWorld>(engine);
  MemorySaveStore store;
  std::shared_ptr<StockCarCatalog> catalog;

  Garage() {
    TheManager::attach(store);
    registerCarContent(engine.resources());
    CarAssembly::install(engine.resources());
    catalog = engine.resources().load<StockCarCatalog>("CarCatalog");
    for (const auto& car : catalog->cars()) {
      store.setInt(car.properties.carID, 1);
      SetCarPrefs(store, car.properties);
    }
  }
  ~Garage() {
    engine.clear();
    physics.reset();
    CurrentCar::reset();
    CurrentCar::materials = {};
    TheManager::carController.reset();
    TheManager::detach();
  }
  /// The menu model of every car at one spot, as the showroom stands them.
  void buildMenuModels() {
    GameObject& spot = engine.createObject("CarPosition");
    for (const auto& car : catalog->cars()) {
      TheManager::currentCarID = car.properties.carID;
      CarAssembly::CreateCarForMenu(spot, false);
    }
  }
};

/// Triangles drawn per car at each level of detail: near, and far (where every part with a
/// stand-in shows it), with the wheels; and the far level's share of the near one.
void reportTriangles(benchmark::State& state, const Engine& engine, double cars) {
  double nearLevel = 0.0, farLevel = 0.0;
  for (const MeshRenderer* r : engine.findComponents<MeshRenderer>(true)) {
    if (!r->mesh) continue;
    nearLevel += double(r->mesh->triangleCount());
    farLevel += double((r->lodMesh ? r->lodMesh : r->mesh)->triangleCount());
  }
  state.counters["tris_near"] = nearLevel / cars;
  state.counters["tris_far"] = farLevel / cars;
  state.counters["far_share"] = nearLevel > 0.0 ? farLevel / nearLevel : 0.0;
}

void BM_AllMenuModelsCold(benchmark::State& state) {
  Log::Capture quiet;
  for (auto _ : state) {
    state.PauseTiming();
    auto garage = std::make_unique<Garage>();
    state.ResumeTiming();
    garage->buildMenuModels();
    state.PauseTiming();
    state.counters["cars"] = double(garage->catalog->cars().size());
    state.counters["objects"] = double(garage->engine.objectCount());
    reportTriangles(state, garage->engine, double(garage->catalog->cars().size()));
    garage.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AllMenuModelsCold)->Unit(benchmark::kMillisecond);

void BM_AllMenuModelsWarm(benchmark::State& state) {
  Log::Capture quiet;
  Garage garage;
  garage.buildMenuModels();
  for (auto _ : state) {
    state.PauseTiming();
    garage.engine.clear();
    state.ResumeTiming();
    garage.buildMenuModels();
  }
  state.counters["cars"] = double(garage.catalog->cars().size());
}
BENCHMARK(BM_AllMenuModelsWarm)->Unit(benchmark::kMillisecond);

void BM_DrivableCar(benchmark::State& state) {
  Log::Capture quiet;
  const bool cold = state.range(0) == 0;
  Garage warm;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<Garage> fresh = cold ? std::make_unique<Garage>() : nullptr;
    Garage& garage = cold ? *fresh : warm;
    garage.engine.clear();
    garage.store.setString("CurrentCarID", "160");
    GameObject& spot = garage.engine.createObject("CarPosition");
    state.ResumeTiming();
    CarAssembly::CreateCarForGamePlay(spot);
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DrivableCar)->Arg(0)->Arg(1)->ArgName("warm")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cs

BENCHMARK_MAIN();
