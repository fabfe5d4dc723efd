#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/save/save_cache.h"
#include "platform/save/sqlite_statement.h"

namespace cs {

/// The save database on disk: one SQLite file in WAL mode with one row per key
/// (key TEXT, kind INTEGER: 0 int, 1 float, 2 string, value). Floats are stored as their 32-bit
/// pattern in an INTEGER so that every value, -0.0 and NaN payloads included, comes back bit for
/// bit.
///
/// The connection holds an exclusive lock on the file for its whole life: the in-memory copy of
/// the save is only right while nobody else writes the file, so a second running game is turned
/// away instead of silently diverging.
class SqliteConnection {
 public:
  enum class Failure {
    None,
    Damaged,      ///< Not a save of ours, or corrupt: set it aside and start afresh.
    Unavailable,  ///< Cannot be opened or written (permissions, in use, I/O): leave it alone.
  };
  struct OpenResult {
    std::unique_ptr<SqliteConnection> connection;  ///< Null unless `failure` is None.
    Failure failure = Failure::None;
    std::string reason;  ///< Short human-readable cause when opening failed.
  };

  /// Opens or creates the save at `file` (creating its folder) and loads every key into `cache`.
  /// On failure `cache` is left empty.
  static OpenResult open(const std::filesystem::path& file, SaveCache& cache);

  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  /// Stores one key (insert or replace), committed before it returns. Each call returns true
  /// on success; `lastError()` says why not.
  bool put(std::string_view key, const SaveValue& value);
  bool erase(std::string_view key);
  /// Stores a group of changes (keys unique) as one SQLite transaction: all or nothing, even
  /// if the process dies halfway.
  bool putGroup(std::span<const SaveChange> changes);

  std::string lastError() const;

 private:
  explicit SqliteConnection(sqlite3* db);
  void setUp(SaveCache& cache);
  void checkIntegrity();
  void checkOrCreateSchema();
  void loadRows(SaveCache& cache);
  void prepareStatements();
  /// Inserts or replaces up to `kRowsPerUpsert` rows with one statement.
  bool upsert(std::span<const SaveChange> rows);
  std::int64_t queryInt(std::string_view sql);
  void exec(std::string_view sql);

  /// Most rows written by one statement. A statement has a fixed cost well above that of a
  /// row, so a car grant of ~45 keys goes to the file as one statement rather than 45.
  static constexpr std::size_t kRowsPerUpsert = 64;

  sqlite3* m_db;
  /// `m_upserts[n - 1]` writes n rows; prepared on first use.
  std::array<SqliteStatement, kRowsPerUpsert> m_upserts;
  SqliteStatement m_erase;
  SqliteStatement m_begin;
  SqliteStatement m_commit;
  SqliteStatement m_rollback;
};

}  // namespace cs
