// What only the file-backed store has to get right: where the file goes, that it is really a
// WAL database, that a second running game cannot write behind its back, and that no folder
// it cannot use stops the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/save/default_save_path.h"
#include "platform/save/sqlite_save_store.h"
#include "platform/save/temp_folder.h"

namespace cs {
namespace {

TEST(SqliteSaveStore, CreatesMissingFoldersAndKeepsManyKeys) {
  test::TempFolder folder;
  const auto file = folder / "deep" / "er" / "save.db";
  {
    auto store = SqliteSaveStore::open(file);
    ASSERT_TRUE(store->isPersistent());
    // Enough keys to spread the table over many pages.
    for (int i = 0; i < 3000; ++i) store->setInt("Key" + std::to_string(i), i * 7);
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  auto store = SqliteSaveStore::open(file);
  for (int i = 0; i < 3000; ++i) ASSERT_EQ(store->getInt("Key" + std::to_string(i), -1), i * 7);
}

TEST(SqliteSaveStore, LargeGroupIsStoredWhole) {
  test::TempFolder folder;
  const auto file = folder / "save.db";
  constexpr int kKeys = 150;  // more rows than one statement writes
  {
    auto store = SqliteSaveStore::open(file);
    SaveTransaction group(*store);
    for (int i = 0; i < kKeys; ++i) {
      const std::string key = "Key" + std::to_string(i);
      if (i % 2)
        store->setInt(key, i);
      else
        store->setString(key, key);
    }
    group.commit();
  }
  auto store = SqliteSaveStore::open(file);
  for (int i = 0; i < kKeys; ++i) {
    const std::string key = "Key" + std::to_string(i);
    if (i % 2)
      EXPECT_EQ(store->getInt(key), i);
    else
      EXPECT_EQ(store->getString(key), key);
  }
}

TEST(SqliteSaveStore, FileIsAWriteAheadLogDatabase) {
  test::TempFolder folder;
  const auto file = folder / "save.db";
  SqliteSaveStore::open(file)->setInt("Cash", 1);
  // Bytes 18 and 19 of the SQLite header are the read and write versions; 2 means WAL.
  std::ifstream in(file, std::ios::binary);
  char header[20] = {};
  in.read(header, sizeof header);
  EXPECT_EQ(std::string(header, 15), "SQLite format 3");
  EXPECT_EQ(header[18], 2);
  EXPECT_EQ(header[19], 2);
}

TEST(SqliteSaveStore, SecondStoreOnTheSameFileRunsFromMemory) {
  test::TempFolder folder;
  const auto file = folder / "save.db";
  auto first = SqliteSaveStore::open(file);
  first->setInt("Cash", 100);
  {
    Log::Capture log;
    auto second = SqliteSaveStore::open(file);
    EXPECT_FALSE(second->isPersistent());
    EXPECT_TRUE(second->damagedCopy().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(file.string()));
    EXPECT_TRUE(log.contains("in use"));
    second->setInt("Cash", 5);  // stays in its memory
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "save.db.bad-1"));
  first->setInt("Diamond", 3);
  first.reset();
  auto again = SqliteSaveStore::open(file);
  EXPECT_EQ(again->getInt("Cash"), 100);
  EXPECT_EQ(again->getInt("Diamond"), 3);
}

TEST(SqliteSaveStore, UnusableLocationFallsBackToMemory) {
  test::TempFolder folder;
  // A regular file where the folder should be: no folder can be made there, even as root.
  std::ofstream(folder / "blocked") << "not a folder";
  const auto file = folder / "blocked" / "save.db";
  Log::Capture log;
  auto store = SqliteSaveStore::open(file);
  EXPECT_FALSE(store->isPersistent());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains(file.string()));
  EXPECT_TRUE(log.contains("memory"));
  // The session still plays: writes, reads and transactions work in memory, silently.
  store->setInt("Cash", 5);
  {
    SaveTransaction t(*store);
    store->setInt("Cash", 6);
  }
  EXPECT_EQ(store->getInt("Cash"), 5);
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST(SqliteSaveStore, FolderInPlaceOfTheFileFallsBackToMemory) {
  test::TempFolder folder;
  std::filesystem::create_directories(folder / "save.db");
  Log::Capture log;
  auto store = SqliteSaveStore::open(folder / "save.db");
  EXPECT_FALSE(store->isPersistent());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "save.db"));
}

struct PathCase {
  const char* name;
  const char* xdgDataHome;
  const char* home;
  const char* expected;
};

TEST(DefaultSavePath, FollowsTheDataHomeRules) {
  const PathCase cases[] = {
      // XDG_DATA_HOME wins when set.
      {"xdg", "/data", "/home/p", "/data/countersteer/save.db"},
      // Unset: the conventional place below HOME.
      {"home", nullptr, "/home/p", "/home/p/.local/share/countersteer/save.db"},
      // Set but empty counts as unset.
      {"empty xdg", "", "/home/p", "/home/p/.local/share/countersteer/save.db"},
      // A relative XDG_DATA_HOME is invalid and ignored.
      {"relative xdg", "data", "/home/p", "/home/p/.local/share/countersteer/save.db"},
      // Neither: below the working folder.
      {"nothing", nullptr, nullptr, "countersteer/save.db"},
  };
  for (const PathCase& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(defaultSavePath(row.xdgDataHome, row.home), std::filesystem::path(row.expected));
  }
}

}  // namespace
}  // namespace cs
