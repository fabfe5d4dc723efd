// A save file that is not ours or no longer sound is set aside with one warning and a fresh save
// starts, whatever the damage; a file that is fine but unusable is left alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "platform/core/log.h"
#include "platform/save/sqlite_save_store.h"
#include "platform/save/temp_folder.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string randomBytes(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

/// Builds a database with other software's SQL, as a foreign or tampered file would be.
void runSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

/// A real save, closed cleanly, large enough to span many pages.
void writeRealSave(const fs::path& file) {
  auto store = SqliteSaveStore::open(file);
  for (int i = 0; i < 2000; ++i) store->setString("Key" + std::to_string(i), "value of a key");
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  bool movedAside;
  bool persistent;
};

const DamageCase kDamageCases[] = {
    // Noise where the save should be.
    {"random bytes", [](const fs::path& f) { writeBytes(f, randomBytes(8192, 7)); }, true, true},
    // Some other file saved under the name.
    {"text file", [](const fs::path& f) { writeBytes(f, "player=ace\ncash=100\n"); }, true, true},
    // The SQLite signature followed by noise.
    {"header then noise",
     [](const fs::path& f) {
       writeBytes(f, std::string("SQLite format 3\0", 16) + randomBytes(4080, 8));
     },
     true, true},
    // A save cut short, as by a full disk or a broken copy.
    {"truncated save",
     [](const fs::path& f) {
       writeRealSave(f);
       const std::string bytes = readBytes(f);
       writeBytes(f, bytes.substr(0, bytes.size() * 2 / 5 + 123));
     },
     true, true},
    // A page of the table overwritten: the file still opens, the integrity check fails.
    {"overwritten page",
     [](const fs::path& f) {
       writeRealSave(f);
       std::string bytes = readBytes(f);
       bytes.replace(4096, 64, std::string(64, '\xAA'));
       writeBytes(f, bytes);
     },
     true, true},
    // Another program's database.
    {"foreign schema",
     [](const fs::path& f) {
       runSql(f,
              "CREATE TABLE players(name TEXT, score INTEGER);"
              "INSERT INTO players VALUES ('ace', 10);");
     },
     true, true},
    // Another program's database in write-ahead mode: opening it must leave no log file.
    {"foreign database in WAL mode",
     [](const fs::path& f) {
       runSql(f, "PRAGMA journal_mode = WAL; CREATE TABLE players(name TEXT);");
     },
     true, true},
    // A table with our name but not our columns, without our mark.
    {"foreign table of our name",
     [](const fs::path& f) { runSql(f, "CREATE TABLE save_entries(id INTEGER, data BLOB);"); },
     true, true},
    // Our mark but not our columns.
    {"our mark, other columns",
     [](const fs::path& f) {
       runSql(f,
              "CREATE TABLE save_entries(key TEXT, data BLOB);"
              "PRAGMA application_id = 1129542518; PRAGMA user_version = 1;");
     },
     true, true},
    // A float row whose value is not a bit pattern.
    {"malformed value",
     [](const fs::path& f) {
       SqliteSaveStore::open(f)->setFloat("AudioVolume", 1.0f);
       runSql(f, "UPDATE save_entries SET value = 'loud' WHERE key = 'AudioVolume';");
     },
     true, true},
    // Zero bytes is how SQLite starts every database: a fresh save, not damage.
    {"empty file", [](const fs::path& f) { writeBytes(f, ""); }, false, true},
    // A save from a newer game: sound, so it must not be thrown away; this session plays from
    // memory instead. The version is far above any layout this game writes.
    {"newer version",
     [](const fs::path& f) {
       SqliteSaveStore::open(f)->setInt("Cash", 1);
       runSql(f, "PRAGMA user_version = 1000;");
     },
     false, false},
};

TEST(DamagedSave, IsMovedAsideAndAFreshSaveStarts) {
  for (const DamageCase& row : kDamageCases) {
    SCOPED_TRACE(row.name);
    test::TempFolder folder;
    const fs::path file = folder / "save.db";
    const fs::path badCopy = folder / "save.db.bad-1";
    row.make(file);
    const std::string original = readBytes(file);

    Log::Capture log;
    auto store = SqliteSaveStore::open(file);
    EXPECT_EQ(store->isPersistent(), row.persistent);
    EXPECT_EQ(fs::exists(badCopy), row.movedAside);
    if (row.movedAside) {
      EXPECT_EQ(store->damagedCopy(), badCopy);
      EXPECT_EQ(readBytes(badCopy), original) << "the damaged file is kept as it was";
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.contains(file.string()));
      EXPECT_TRUE(log.contains(badCopy.string()));
      EXPECT_TRUE(log.contains("damaged"));
      ASSERT_EQ(store->notices().size(), 1u) << "the player hears of it too";
      EXPECT_EQ(store->notices()[0], log.lines()[0]);
      for (const char* companion : {"-wal", "-shm", "-journal"}) {
        const fs::path left(badCopy.string() + companion);
        if (fs::exists(left)) {
          EXPECT_GT(fs::file_size(left), 0u) << "an empty " << companion;
        }
      }
    } else {
      EXPECT_TRUE(store->damagedCopy().empty());
      EXPECT_EQ(log.lines().size(), row.persistent ? 0u : 1u);
    }
    if (!row.persistent) {
      store.reset();
      EXPECT_EQ(readBytes(file), original) << "a sound save is left untouched";
      continue;
    }
    // The fresh save is empty and keeps what is written to it.
    EXPECT_FALSE(store->hasKey("Key1"));
    EXPECT_FALSE(store->hasKey("AudioVolume"));
    store->setInt("Cash", 250);
    store.reset();
    log.clear();
    store = SqliteSaveStore::open(file);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(store->getInt("Cash"), 250);
  }
}

TEST(DamagedSave, SecondDamageTakesTheNextFreeNumber) {
  test::TempFolder folder;
  const fs::path file = folder / "save.db";
  writeBytes(file, "first damage");
  SqliteSaveStore::open(file).reset();
  writeBytes(file, "second damage");
  Log::Capture log;
  auto store = SqliteSaveStore::open(file);
  EXPECT_EQ(store->damagedCopy(), folder / "save.db.bad-2");
  EXPECT_EQ(readBytes(folder / "save.db.bad-1"), "first damage");
  EXPECT_EQ(readBytes(folder / "save.db.bad-2"), "second damage");
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(DamagedSave, CompanionFilesMoveAlong) {
  test::TempFolder folder;
  const fs::path file = folder / "save.db";
  writeBytes(file, randomBytes(4096, 9));
  writeBytes(folder / "save.db-wal", "log of the damaged file");
  // A number taken by a stray companion alone is not free either.
  writeBytes(folder / "save.db.bad-1-shm", "left from before");
  auto store = SqliteSaveStore::open(file);
  EXPECT_EQ(store->damagedCopy(), folder / "save.db.bad-2");
  EXPECT_EQ(readBytes(folder / "save.db.bad-2-wal"), "log of the damaged file");
  EXPECT_TRUE(fs::exists(folder / "save.db.bad-1-shm"));
  EXPECT_TRUE(store->isPersistent());
  store->setInt("Cash", 1);
  store.reset();
  EXPECT_EQ(SqliteSaveStore::open(file)->getInt("Cash"), 1);
}

}  // namespace
}  // namespace cs
