// Every committed write reaches the file as one entry of the change log, which is folded into the
// key table later. These tests look at the file with plain SQLite: that a write or a grant is
// one entry, that a log left by a game that died is replayed in order and then folded, that a
// long log is folded as soon as it passes its threshold, that a save from before the log opens
// with its keys, and that a damaged entry sets the file aside.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/save/memory_save_store.h"
#include "platform/save/raw_save_file.h"
#include "platform/save/save_log_codec.h"
#include "platform/save/save_schema.h"
#include "platform/save/save_state.h"
#include "platform/save/sqlite_connection.h"
#include "platform/save/sqlite_save_store.h"
#include "platform/save/temp_folder.h"

namespace cs {
namespace {

namespace fs = std::filesystem;
using test::RawSaveFile;

using Writes = std::function<void(SaveStore&)>;

/// Opens the save in a child process, runs `writes` and lets the child die without closing
/// the store, as a killed game would: the file is left as those writes left it, log included.
void writeAndDie(const fs::path& file, const Writes& writes) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqliteSaveStore::open(file);
    if (!store->isPersistent()) _exit(3);
    writes(*store);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

/// Every key of `keys` as the store holds it, for comparing two stores in one line.
std::string describeKeys(const SaveStore& store, const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) text += key + "=" + test::describeKey(store, key) + " ";
  return text;
}

std::vector<std::uint8_t> encode(std::initializer_list<SaveChange> changes) {
  std::vector<std::uint8_t> entry;
  SaveLogCodec::encode(std::vector<SaveChange>(changes), entry);
  return entry;
}

/// A decoded entry as "key=value" items in its order; values as `describeKey` prints them.
std::string describeEntry(const std::vector<std::uint8_t>& entry) {
  const SaveLogDecoded decoded = SaveLogCodec::decode(entry);
  if (!decoded.ok()) return "malformed: " + decoded.error;
  MemorySaveStore change;
  std::string text;
  for (const SaveLogChange& item : decoded.changes) {
    if (item.value) {
      if (const int* number = std::get_if<int>(&*item.value)) change.setInt(item.key, *number);
      if (const float* real = std::get_if<float>(&*item.value)) change.setFloat(item.key, *real);
      if (const auto* words = std::get_if<std::string>(&*item.value))
        change.setString(item.key, *words);
    } else {
      change.deleteKey(item.key);
    }
    text += (text.empty() ? "" : ", ") + item.key + "=" + test::describeKey(change, item.key);
  }
  return text;
}

TEST(SaveLog, EveryCommittedWriteIsOneEntry) {
  test::TempFolder folder;
  const fs::path file = folder / "save.db";
  writeAndDie(file, [](SaveStore& store) {
    store.setInt("Cash", 100);
    store.setFloat("AudioVolume", -0.0f);
    store.deleteKey("Cash");
    store.deleteKey("NeverWritten");  // nothing to delete: no entry
    {
      SaveTransaction grant(store);
      store.setInt("120Owned", 1);
      store.setInt("120Owned", 2);  // a key written twice is one change, with its last value
      for (int i = 0; i < 3; ++i) store.setInt("120Part" + std::to_string(i), i);
      grant.commit();
    }
    {
      SaveTransaction outer(store);
      store.setInt("Kept", 1);
      {
        SaveTransaction inner(store);
        store.setInt("Kept", 2);
        store.setInt("Dropped", 1);
      }  // rolled back: only what the outer scope wrote is in its entry
      outer.commit();
    }
    {
      SaveTransaction empty(store);
      empty.commit();
    }  // changes nothing: no entry
    {
      // Set, deleted and set again inside one transaction: one change with the final value.
      SaveTransaction purchase(store);
      store.setInt("X", 1);
      store.deleteKey("X");
      store.setString("X", "two");
      store.deleteKey("120Part1");
      store.setInt("Y", 3);
      purchase.commit();
    }
  });

  RawSaveFile raw(file);
  EXPECT_EQ(raw.queryInt("SELECT count(*) FROM save_entries"), 0) << "nothing was folded yet";
  const auto entries = raw.logEntries();
  const std::vector<std::string> expected = {
      "Cash=int 100", "AudioVolume=float bits 80000000",
      "Cash=absent",  "120Owned=int 2, 120Part0=int 0, 120Part1=int 1, 120Part2=int 2",
      "Kept=int 1",   "X=string \"two\", 120Part1=absent, Y=int 3",
  };
  ASSERT_EQ(entries.size(), expected.size());
  for (std::size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(describeEntry(entries[i]), expected[i]) << "entry " << i;
}

/// A key a hand-made log changes, and what a reopened save must hold for it.
struct ReplayExpectation {
  const char* key;
  const char* afterReplay;  ///< As `describeKey` prints it.
  const char* row;          ///< Its row in the key table after the fold, as `entry` prints it.
};

TEST(SaveLog, LeftoverLogIsReplayedInOrderThenFolded) {
  test::TempFolder folder;
  const fs::path file = folder / "save.db";
  {
    auto store = SqliteSaveStore::open(file);
    store->setInt("Cash", 5);
    store->setString("OnlyInTable", "kept");
    store->setInt("DeletedByLog", 1);
  }  // closed: these are rows of the key table now
  const SaveValue one = 1, two = 2, three = 3, word = std::string("back");
  const SaveValue negativeNaN = std::bit_cast<float>(0xFFC00001u);
  {
    RawSaveFile raw(file);
    ASSERT_EQ(raw.queryInt("SELECT count(*) FROM save_log"), 0);
    // Added out of order: the numbers, not the order rows were added in, are the order.
    raw.addLogEntry(4, encode({{"Cash", &three}, {"Revived", &word}}));
    raw.addLogEntry(1, encode({{"Cash", &one}, {"Revived", &one}, {"DeletedByLog", nullptr}}));
    raw.addLogEntry(3, encode({{"Later", &two}, {"Revived", nullptr}, {"Gone", nullptr}}));
    raw.addLogEntry(2, encode({{"Cash", &two}, {"Gone", &one}, {"Exact", &negativeNaN}}));
  }
  const ReplayExpectation expected[] = {
      // The latest of three writes wins over the table's value.
      {"Cash", "int 3", "0 3"},
      // Set, deleted, then set again with another kind.
      {"Revived", "string \"back\"", "2 back"},
      // A row of the table deleted by the log.
      {"DeletedByLog", "absent", "absent"},
      // Set by the log, then deleted by it: never reaches the table.
      {"Gone", "absent", "absent"},
      // Untouched by the log.
      {"OnlyInTable", "string \"kept\"", "2 kept"},
      {"Later", "int 2", "0 2"},
      // Exact bits through the log and the fold (0xFFC00001 as an unsigned pattern).
      {"Exact", "float bits ffc00001", "1 4290772993"},
  };

  // A game opens the save and dies at once: the replayed log must already be folded.
  writeAndDie(file, [&](SaveStore& store) {
    for (const ReplayExpectation& row : expected)
      if (test::describeKey(store, row.key) != row.afterReplay) _exit(5);
  });
  {
    RawSaveFile raw(file);
    EXPECT_EQ(raw.queryInt("SELECT count(*) FROM save_log"), 0) << "folded at open";
    for (const ReplayExpectation& row : expected) {
      SCOPED_TRACE(row.key);
      EXPECT_EQ(raw.entry(row.key), row.row);
    }
  }
  auto store = SqliteSaveStore::open(file);
  for (const ReplayExpectation& row : expected) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(test::describeKey(*store, row.key), row.afterReplay);
  }
}

/// A run of writes that makes the log long in one way or another.
struct ThresholdCase {
  const char* name;
  Writes writes;
  std::vector<std::string> keys;  ///< Every key the writes touch.
};

std::vector<std::string> numberedKeys(const char* prefix, int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}

std::vector<ThresholdCase> thresholdCases() {
  return {
      // Many small single writes: the number of entries passes the threshold first.
      {"many single writes",
       [](SaveStore& store) {
         for (int i = 0; i < 1000; ++i) store.setInt("Key" + std::to_string(i % 300), i);
         for (int i = 0; i < 300; i += 7) store.deleteKey("Key" + std::to_string(i));
       },
       numberedKeys("Key", 300)},
      // Few large strings: the bytes pass the threshold first.
      {"large strings",
       [](SaveStore& store) {
         for (int i = 0; i < 40; ++i)
           store.setString("Text" + std::to_string(i % 12), std::string(4096, char('a' + i % 26)));
       },
       numberedKeys("Text", 12)},
      // Grants of 45 keys, each one entry.
      {"grants",
       [](SaveStore& store) {
         for (int generation = 1; generation <= 300; ++generation) {
           SaveTransaction grant(store);
           for (int i = 0; i < 45; ++i)
             store.setFloat("Part" + std::to_string(i), static_cast<float>(generation) + 0.1f);
           grant.commit();
         }
       },
       numberedKeys("Part", 45)},
  };
}

TEST(SaveLog, LongLogIsFoldedOnceItPassesTheThreshold) {
  for (const ThresholdCase& row : thresholdCases()) {
    SCOPED_TRACE(row.name);
    test::TempFolder folder;
    const fs::path file = folder / "save.db";
    writeAndDie(file, row.writes);
    {
      RawSaveFile raw(file);
      EXPECT_LT(raw.queryInt("SELECT count(*) FROM save_log"),
                static_cast<std::int64_t>(SqliteConnection::kFoldRows));
      // The last entry may be the one that is still below the threshold with everything before.
      EXPECT_LT(raw.queryInt("SELECT coalesce(sum(length(changes)), 0) FROM save_log"),
                static_cast<std::int64_t>(SqliteConnection::kFoldBytes));
      EXPECT_GT(raw.queryInt("SELECT count(*) FROM save_entries"), 0)
          << "earlier writes are in the key table";
    }
    MemorySaveStore model;
    row.writes(model);
    auto store = SqliteSaveStore::open(file);
    EXPECT_EQ(describeKeys(*store, row.keys), describeKeys(model, row.keys));
    store.reset();
    RawSaveFile raw(file);
    EXPECT_EQ(raw.queryInt("SELECT count(*) FROM save_log"), 0) << "folded at close";
  }
}

TEST(SaveLog, VersionOneSaveOpensWithItsKeysAndIsUpgraded) {
  test::TempFolder folder;
  const fs::path file = folder / "save.db";
  {
    // The layout saves had before the log, as the game of that time wrote it.
    RawSaveFile raw(file);
    raw.exec(
        "CREATE TABLE save_entries(key TEXT PRIMARY KEY NOT NULL,"
        " kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2), value NOT NULL) WITHOUT ROWID;"
        "INSERT INTO save_entries VALUES ('Cash', 0, 125000), ('cash', 0, -3),"
        " ('AudioVolume', 1, 2147483648), ('CurrentCarID', 2, '010');"
        "PRAGMA application_id = 1129542518; PRAGMA user_version = 1;");
  }
  const std::vector<std::string> keys = {"Cash", "cash", "AudioVolume", "CurrentCarID", "New"};
  const std::string expected =
      "Cash=int 125000 cash=int -3 AudioVolume=float bits 80000000 "
      "CurrentCarID=string \"010\" New=int 7 ";
  {
    Log::Capture log;
    auto store = SqliteSaveStore::open(file);
    ASSERT_TRUE(store->isPersistent());
    EXPECT_TRUE(store->damagedCopy().empty());
    EXPECT_TRUE(log.lines().empty());
    store->setInt("New", 7);
    EXPECT_EQ(describeKeys(*store, keys), expected);
  }
  {
    RawSaveFile raw(file);
    EXPECT_EQ(raw.queryInt("PRAGMA user_version"), SaveSchema::kVersion);
    EXPECT_EQ(raw.queryInt("SELECT count(*) FROM save_log"), 0);
    EXPECT_EQ(raw.entry("New"), "0 7");
  }
  EXPECT_EQ(describeKeys(*SqliteSaveStore::open(file), keys), expected);
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Damage done to a sound save's log with plain SQLite.
struct DamagedLogCase {
  const char* name;
  std::function<void(RawSaveFile&)> damage;
};

const DamagedLogCase kDamagedLogCases[] = {
    // An entry cut short by a byte.
    {"cut short",
     [](RawSaveFile& raw) {
       const SaveValue value = 250;
       std::vector<std::uint8_t> entry = encode({{"Cash", &value}});
       entry.pop_back();
       raw.addLogEntry(2, entry);
     }},
    // An op no game writes.
    {"unknown op",
     [](RawSaveFile& raw) {
       raw.addLogEntry(2, std::vector<std::uint8_t>{1, 7, 0, 1, 'A'});
     }},
    // A key length in a longer form than it needs.
    {"bad varint",
     [](RawSaveFile& raw) {
       raw.addLogEntry(2, std::vector<std::uint8_t>{1, 3, 0, 0x81, 0x00, 'A'});
     }},
    // A whole change followed by bytes that belong to none.
    {"trailing bytes",
     [](RawSaveFile& raw) {
       raw.addLogEntry(2, std::vector<std::uint8_t>{1, 3, 0, 1, 'A', 9, 9});
     }},
    // An entry of no bytes at all.
    {"empty entry", [](RawSaveFile& raw) { raw.addLogEntry(2, std::vector<std::uint8_t>{}); }},
    // Text where the encoded changes belong.
    {"not a blob", [](RawSaveFile& raw) { raw.exec("INSERT INTO save_log VALUES (2, 'Cash=1')"); }},
    // The log table gone from a save of the current version.
    {"log missing", [](RawSaveFile& raw) { raw.exec("DROP TABLE save_log"); }},
    // A log table of other columns.
    {"log of other columns",
     [](RawSaveFile& raw) {
       raw.exec("DROP TABLE save_log; CREATE TABLE save_log(id TEXT PRIMARY KEY, data BLOB)");
     }},
    // A version 1 save cannot have a log yet.
    {"log in a version 1 save", [](RawSaveFile& raw) { raw.exec("PRAGMA user_version = 1"); }},
};

TEST(SaveLog, DamagedLogSetsTheSaveAside) {
  for (const DamagedLogCase& row : kDamagedLogCases) {
    SCOPED_TRACE(row.name);
    test::TempFolder folder;
    const fs::path file = folder / "save.db";
    SqliteSaveStore::open(file)->setInt("Cash", 5);
    {
      RawSaveFile raw(file);
      // A sound entry first: what comes before the damage does not make the log usable.
      const SaveValue value = 6;
      raw.addLogEntry(1, encode({{"Cash", &value}}));
      row.damage(raw);
    }
    const std::string original = readBytes(file);

    Log::Capture log;
    auto store = SqliteSaveStore::open(file);
    EXPECT_TRUE(store->isPersistent());
    EXPECT_EQ(store->damagedCopy(), folder / "save.db.bad-1");
    EXPECT_EQ(readBytes(folder / "save.db.bad-1"), original) << "set aside as it was found";
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("damaged"));
    EXPECT_TRUE(log.contains("change log")) << log.lines().front();
    EXPECT_FALSE(store->hasKey("Cash")) << "a fresh save";
  }
}

}  // namespace
}  // namespace cs
