#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/save/save_cache.h"
#include "platform/save/sqlite_statement.h"

namespace cs {

/// The save database on disk: one SQLite file in WAL mode with one row per key
/// (key TEXT, kind INTEGER, value). Floats are stored as their 32-bit pattern in an INTEGER so
/// that every value, -0.0 and NaN payloads included, comes back bit for bit.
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

  /// Stores one key (insert or replace). Each returns true on success; `lastError()` says why not.
  bool put(std::string_view key, const SaveValue& value);
  bool erase(std::string_view key);

  /// Opens a transaction scope; `depth` is the number of scopes already open. The outermost is
  /// an SQLite transaction, inner ones are savepoints.
  bool begin(int depth);
  /// Closes the scope at `depth` (1 = outermost) keeping its writes.
  bool commit(int depth);
  /// Closes the scope at `depth` undoing its writes.
  bool rollback(int depth);

  std::string lastError() const;

 private:
  explicit SqliteConnection(sqlite3* db);
  void setUp(SaveCache& cache);
  void checkIntegrity();
  void checkOrCreateSchema();
  void loadRows(SaveCache& cache);
  void prepareStatements();
  std::int64_t queryInt(std::string_view sql);
  void exec(std::string_view sql);

  sqlite3* m_db;
  SqliteStatement m_put;
  SqliteStatement m_erase;
  SqliteStatement m_begin;
  SqliteStatement m_commit;
  SqliteStatement m_rollback;
  SqliteStatement m_savepoint;
  SqliteStatement m_release;
  SqliteStatement m_rollbackTo;
};

}  // namespace cs
