#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace cs::test {

/// A save file opened with plain SQLite, to look at or tamper with its tables the way another
/// program could. Open it only while no store has the file open.
class RawSaveFile {
 public:
  explicit RawSaveFile(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &m_db), SQLITE_OK);
  }
  ~RawSaveFile() { sqlite3_close(m_db); }
  RawSaveFile(const RawSaveFile&) = delete;
  RawSaveFile& operator=(const RawSaveFile&) = delete;

  void exec(const std::string& sql) {
    EXPECT_EQ(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sql << ": " << sqlite3_errmsg(m_db);
  }

  /// The first column of the first row as an integer; -1 when the query fails or is empty.
  std::int64_t queryInt(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::int64_t result = -1;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      result = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return result;
  }

  /// A key's row of the key table as "kind value" (the value as SQLite prints it), or
  /// "absent".
  std::string entry(const std::string& key) {
    sqlite3_stmt* statement = nullptr;
    std::string result = "absent";
    sqlite3_prepare_v2(m_db, "SELECT kind || ' ' || value FROM save_entries WHERE key = ?1", -1,
                       &statement, nullptr);
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    return result;
  }

  /// Every entry of the change log, in order.
  std::vector<std::vector<std::uint8_t>> logEntries() {
    std::vector<std::vector<std::uint8_t>> entries;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT changes FROM save_log ORDER BY seq", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
      const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, 0));
      entries.emplace_back(bytes, bytes + sqlite3_column_bytes(statement, 0));
    }
    sqlite3_finalize(statement);
    return entries;
  }

  /// Adds a log entry with the given number, as a game that died before folding it would
  /// leave it.
  void addLogEntry(std::int64_t seq, std::span<const std::uint8_t> changes) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(m_db, "INSERT INTO save_log(seq, changes) VALUES (?1, ?2)", -1, &statement,
                       nullptr);
    sqlite3_bind_int64(statement, 1, seq);
    // A non-null pointer even for no bytes, so that an empty entry is a blob and not NULL.
    sqlite3_bind_blob64(statement, 2,
                        changes.empty() ? "" : static_cast<const void*>(changes.data()),
                        changes.size(), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE) << sqlite3_errmsg(m_db);
    sqlite3_finalize(statement);
  }

 private:
  sqlite3* m_db = nullptr;
};

}  // namespace cs::test
