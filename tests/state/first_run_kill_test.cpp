// The first start and a car grant on the real save file, with the process killed at every write
// in turn: the next start finds either a complete installation or a fresh one.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <memory>

#include "platform/save/sqlite_save_store.h"
#include "state/car_keys.h"
#include "state/car_prefs.h"
#include "state/first_run.h"
#include "state/recording_save_store.h"

namespace cs {
namespace {

using test::RecordingSaveStore;

/// Passes everything to `inner` and kills its own process, the hard way, just before the
/// write numbered `killAt` (0 = the first).
class KillingSaveStore final : public SaveStore {
 public:
  // The inner store is held by reference and must outlive this wrapper.
  KillingSaveStore(SaveStore& inner, int killAt) : m_inner(inner), m_killAt(killAt) {}

  // Reads are forwarded without being counted, so `killAt` refers to writes and deletions alone.
  int getInt(std::string_view key, int defaultValue) const override {
    return m_inner.getInt(key, defaultValue);
  }
  float getFloat(std::string_view key, float defaultValue) const override {
    return m_inner.getFloat(key, defaultValue);
  }
  std::string getString(std::string_view key, std::string_view defaultValue) const override {
    return m_inner.getString(key, defaultValue);
  }
  bool hasKey(std::string_view key) const override { return m_inner.hasKey(key); }
  void setInt(std::string_view key, int value) override {
    // Counting comes before forwarding, so the write that triggers the kill never reaches the
    // inner store.
    beforeWrite();
    m_inner.setInt(key, value);
  }
  void setFloat(std::string_view key, float value) override {
    beforeWrite();
    m_inner.setFloat(key, value);
  }
  void setString(std::string_view key, std::string_view value) override {
    beforeWrite();
    m_inner.setString(key, value);
  }
  void deleteKey(std::string_view key) override {
    beforeWrite();
    m_inner.deleteKey(key);
  }

 protected:
  // Each scope on this store opens a matching one on the inner store. The vector works as a stack,
  // so nested scopes close innermost first.
  void beginTransaction() override { m_open.push_back(std::make_unique<SaveTransaction>(m_inner)); }
  void commitTransaction() override {
    m_open.back()->commit();
    m_open.pop_back();
  }
  // Dropping the scope without a commit leaves the rollback to the destructor of SaveTransaction.
  void rollbackTransaction() override { m_open.pop_back(); }

 private:
  void beforeWrite() {
    // The old count is compared and then raised: with `killAt` 2, writes 0 and 1 pass and the
    // third kills. SIGKILL cannot be caught and runs no destructors, so an open transaction gets
    // no chance to roll itself back in the dying process.
    if (m_writes++ == m_killAt) std::raise(SIGKILL);
  }

  SaveStore& m_inner;
  int m_killAt;
  int m_writes = 0;
  std::vector<std::unique_ptr<SaveTransaction>> m_open;
};

class FirstRunKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID in the name keeps test processes running side by side apart. Clearing the
    // directory first removes what an earlier run may have left under the same ID.
    m_dir = std::filesystem::temp_directory_path() /
            ("cs_first_run_kill_" + std::to_string(::getpid()));
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  /// Runs `work` on the save at `file` in a child process that is killed before write
  /// `killAt`; returns whether the child died by the kill (false: it finished first).
  template <class Work>
  bool runKilled(const std::filesystem::path& file, int killAt, Work work) {
    // The save is opened inside the child, after the fork, because an SQLite connection must not
    // be carried across a fork.
    const pid_t child = ::fork();
    if (child == 0) {
      auto store = SqliteSaveStore::open(file);
      KillingSaveStore killing(*store, killAt);
      work(killing);
      // `_exit` runs no destructors, so the store has to be closed by hand. It also keeps the
      // child from running the parent's test teardown or flushing inherited output buffers.
      store.reset();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Only SIGKILL counts, so a child that crashed for another reason is not taken for a planned
    // kill.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

  std::filesystem::path m_dir;
};

// The values a completed first start leaves, as the in-memory reference store holds them.
RecordingSaveStore completeInstallation(const StockCarProperties& car) {
  RecordingSaveStore store;
  RunFirstRunSetup(store, car);
  return store;
}

// Walks the expected keys and compares each with the store read back from the file; keys found
// only in that store are not looked at.
void expectSameValues(const SaveStore& actual, const RecordingSaveStore& expected) {
  for (const auto& [key, value] : expected.values()) {
    SCOPED_TRACE(key);
    // Presence is checked first, since a getter would answer with its default for an absent key.
    ASSERT_TRUE(actual.hasKey(key));
    if (const int* i = std::get_if<int>(&value)) {
      EXPECT_EQ(actual.getInt(key), *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      EXPECT_EQ(actual.getFloat(key), *f);
    } else {
      EXPECT_EQ(actual.getString(key), std::get<std::string>(value));
    }
  }
}

TEST_F(FirstRunKillTest, AKilledFirstStartLeavesAFreshInstallation) {
  const StockCarProperties car = test::sampleCar("010");
  const RecordingSaveStore complete = completeInstallation(car);
  const int writes = static_cast<int>(complete.writes().size());

  // The upper bound is included on purpose. A setup of 45 writes is killed at 0 to 44, and
  // `killAt` 45 is never reached, so that child finishes and exercises the other branch.
  for (int killAt = 0; killAt <= writes; ++killAt) {
    SCOPED_TRACE(killAt);
    // Each round has its own file, so no round starts from what another one left behind.
    const auto file = m_dir / ("save" + std::to_string(killAt) + ".db");
    const bool killed =
        runKilled(file, killAt, [&](SaveStore& store) { RunFirstRunSetup(store, car); });
    EXPECT_EQ(killed, killAt < writes);

    auto store = SqliteSaveStore::open(file);
    ASSERT_TRUE(store->isPersistent());
    if (killed) {
      for (const auto& [key, value] : complete.values()) EXPECT_FALSE(store->hasKey(key)) << key;
      EXPECT_TRUE(RunFirstRunSetup(*store, car)) << "the next start sets up again";
    } else {
      EXPECT_FALSE(RunFirstRunSetup(*store, car)) << "a finished setup is not repeated";
    }
    // Both branches end here: a killed start after its repeat and a finished one must hold the
    // same values.
    expectSameValues(*store, complete);
  }
}

TEST_F(FirstRunKillTest, AKilledCarGrantIsWholeOrAbsent) {
  const StockCarProperties car = test::sampleCar("040");
  // The charge, the ownership and the stock keys share one outer transaction, so a kill at any of
  // them must undo all three.
  const auto grant = [&](SaveStore& store) {
    SaveTransaction transaction(store);
    store.setInt("Cash", store.getInt("Cash") - 25000);
    store.setInt("040", 1);
    SetCarPrefs(store, car);
    transaction.commit();
  };
  RecordingSaveStore reference;
  reference.setInt("Cash", 30000);
  grant(reference);
  // One is taken off for the opening Cash write, which belongs to the reference's preparation and
  // not to the grant.
  const int writes = static_cast<int>(reference.writes().size()) - 1;

  for (int killAt = 0; killAt <= writes; ++killAt) {
    SCOPED_TRACE(killAt);
    const auto file = m_dir / ("grant" + std::to_string(killAt) + ".db");
    // The temporary store closes at the end of this statement, before the child opens the same
    // file.
    SqliteSaveStore::open(file)->setInt("Cash", 30000);
    const bool killed = runKilled(file, killAt, grant);
    EXPECT_EQ(killed, killAt < writes);

    auto store = SqliteSaveStore::open(file);
    if (killed) {
      // A completed grant would leave 30000 - 25000 = 5000 here.
      EXPECT_EQ(store->getInt("Cash"), 30000) << "not charged";
      EXPECT_FALSE(store->hasKey("040"));
      // This is the last key the grant writes, while ownership above is the second; neither may
      // remain.
      EXPECT_FALSE(store->hasKey("040CurrentCarPointMultiplier"));
    } else {
      expectSameValues(*store, reference);
    }
  }
}

}  // namespace
}  // namespace cs
