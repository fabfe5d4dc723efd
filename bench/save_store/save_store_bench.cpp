// What the save costs the frame: a read served from memory, a single write committed to the
// file, and a car grant of about 45 keys in one transaction against the same keys one by one.
// Each write appends to the save's change log, and the folds of that log into the key table
// happen inside the timed loops, so their cost is spread over the writes that cause them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/save/sqlite_save_store.h"

namespace cs {
namespace {

constexpr int kGrantKeys = 45;

/// A save in a fresh temp folder, filled like a player's save a few cars in, removed at the
/// end of the benchmark.
class BenchSave {
 public:
  BenchSave() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "cs_save_bench_XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_folder = pattern;
    m_store = SqliteSaveStore::open(m_folder / "save.db");
    m_store->setInt("Cash", 125000);
    m_store->setString("CurrentCarID", "010");
    for (int car = 0; car < 10; ++car)
      for (const std::string& suffix : grantSuffixes())
        m_store->setFloat(carId(car) + suffix, 0.97f);
  }
  ~BenchSave() {
    m_store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }

  SqliteSaveStore& store() { return *m_store; }
  bool ok() const { return m_store->isPersistent(); }

  static std::string carId(int car) { return std::to_string(100 + car * 5).substr(0, 3); }

  /// The per-car keys a grant writes, in the shape of the real ones.
  static const std::vector<std::string>& grantSuffixes() {
    static const std::vector<std::string> suffixes = [] {
      std::vector<std::string> list;
      for (int i = 0; i < kGrantKeys; ++i) list.push_back("CurrentPart" + std::to_string(i));
      return list;
    }();
    return suffixes;
  }

 private:
  std::filesystem::path m_folder;
  std::unique_ptr<SqliteSaveStore> m_store;
};

void writeGrantKeys(SaveStore& store, const std::string& car, int generation) {
  int i = 0;
  for (const std::string& suffix : BenchSave::grantSuffixes()) {
    const std::string key = car + suffix;
    if (i % 3 == 0)
      store.setInt(key, generation);
    else if (i % 3 == 1)
      store.setFloat(key, 0.97f + static_cast<float>(generation));
    else
      store.setString(key, "010");
    ++i;
  }
}

/// Each benchmark gets its own fresh save.
class SaveBench : public benchmark::Fixture {
 public:
  void SetUp(benchmark::State& state) override {
    m_save = std::make_unique<BenchSave>();
    if (!m_save->ok()) state.SkipWithError("no save file");
  }
  void TearDown(benchmark::State&) override { m_save.reset(); }

 protected:
  SqliteSaveStore& store() { return m_save->store(); }

 private:
  std::unique_ptr<BenchSave> m_save;
};

BENCHMARK_F(SaveBench, CachedReadInt)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(store().getInt("Cash"));
}

BENCHMARK_F(SaveBench, CachedReadString)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(store().getString("CurrentCarID"));
}

BENCHMARK_F(SaveBench, CachedReadAbsent)(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(store().getInt("DiamondCollected42"));
}

BENCHMARK_F(SaveBench, SingleWrite)(benchmark::State& state) {
  int cash = 0;
  for (auto _ : state) store().setInt("Cash", ++cash);
}

BENCHMARK_F(SaveBench, GrantInOneTransaction)(benchmark::State& state) {
  int generation = 0;
  for (auto _ : state) {
    SaveTransaction grant(store());
    writeGrantKeys(store(), "120", ++generation);
    grant.commit();
  }
  state.counters["keys"] = kGrantKeys;
}

BENCHMARK_F(SaveBench, GrantKeyByKey)(benchmark::State& state) {
  int generation = 0;
  for (auto _ : state) writeGrantKeys(store(), "120", ++generation);
  state.counters["keys"] = kGrantKeys;
}

}  // namespace
}  // namespace cs

BENCHMARK_MAIN();
