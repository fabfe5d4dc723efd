#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/save/save_cache.h"
#include "platform/save/sqlite_statement.h"

namespace cs {

/// The save database on disk: one SQLite file in WAL mode with two tables.
///
/// `save_entries` holds the save as one row per key (key TEXT, kind INTEGER: 0 int, 1 float,
/// 2 string, value). Floats are stored as their 32-bit pattern in an INTEGER so that every
/// value, -0.0 and NaN payloads included, comes back bit for bit.
///
/// `save_log` is a change log in front of it: every committed write, a single key or a whole
/// transaction, is appended as one row (seq, changes) encoded by `SaveLogCodec`. It exists
/// because a row per key costs SQLite two seeks through text keys each: a car grant or a
/// purchase of ~45 keys written that way costs the frame that buys the car many times a single
/// write, while one appended row costs about the same as a single write, and is there whole or
/// not at all. The log is folded into `save_entries` (each key changed since the last fold is
/// written from the in-memory copy, then the log is emptied, in one SQLite transaction) at
/// open, at close, and after a write that takes the log past `kFoldRows` or `kFoldBytes`, so
/// the cost of the key rows is paid once for many writes. A fold that fails loses nothing:
/// the log still holds every change and the next fold tries again. Opening a save reads the
/// key table and replays the log over it in `seq` order.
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
    ReadOnly,     ///< The file, its folder or its disk takes no writes: it may still be read.
  };
  struct OpenResult {
    std::unique_ptr<SqliteConnection> connection;  ///< Null unless `failure` is None.
    Failure failure = Failure::None;
    std::string reason;  ///< Short human-readable cause when opening failed.
  };

  /// A fold is due once the log holds this many entries or bytes. Small enough that the log
  /// stays within some 16 pages, which its next entries reuse after a fold, and replaying it
  /// at open is instant; large enough that a fold, whose cost is a key row per changed key
  /// (about what a grant cost before the log), is spread over 256 single writes or about 170
  /// car grants (an entry of under 400 bytes each), a small fraction of each write.
  static constexpr std::size_t kFoldRows = 256;
  static constexpr std::size_t kFoldBytes = 64 * 1024;

  /// Opens or creates the save at `file` (creating its folder), brings an older layout up to
  /// date, and loads every key into `cache`: the key table with the log replayed over it. The
  /// replayed log is not folded yet (see `hasUnfoldedLog()`). On failure `cache` is left empty,
  /// and a write-ahead log file the attempt created (empty) is removed again.
  static OpenResult open(const std::filesystem::path& file, SaveCache& cache);

  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  /// Appends one log entry holding `changes` (keys unique; a null value is a delete), committed
  /// before it returns: all or nothing, even if the process dies halfway. Returns true on
  /// success; `lastError()` says why not. The keys count as changed for the next fold even
  /// when the append fails, so a later fold still stores what the cache holds.
  bool append(std::span<const SaveChange> changes);

  /// True when the log holds entries not yet folded into the key table.
  bool hasUnfoldedLog() const { return m_logRows > 0 || !m_changedKeys.empty(); }
  /// True when the log has grown past the fold threshold.
  bool foldDue() const { return m_logRows >= kFoldRows || m_logBytes >= kFoldBytes; }
  /// Writes every key changed since the last fold with its value in `cache` (deleting those
  /// it no longer holds) and empties the log, as one SQLite transaction. `cache` must hold
  /// committed values only: no transaction scope may be open. False on failure, which leaves
  /// file and log as they were.
  bool fold(const SaveCache& cache);

  std::string lastError() const;

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
      return std::hash<std::string_view>{}(key);
    }
  };

  explicit SqliteConnection(sqlite3* db);
  void setUp(SaveCache& cache);
  void checkIntegrity();
  void loadRows(SaveCache& cache);
  void replayLog(SaveCache& cache);
  void prepareStatements();
  void noteChanged(std::string_view key);
  /// Writes key rows, in batches of up to `kRowsPerUpsert`, deletes one by one.
  bool writeRows(std::span<const SaveChange> rows);
  /// Inserts or replaces up to `kRowsPerUpsert` rows with one statement.
  bool upsert(std::span<const SaveChange> rows);

  /// Most rows written by one statement. A statement has a fixed cost well above that of a
  /// row, so a fold of ~45 keys goes to the file as one statement rather than 45.
  static constexpr std::size_t kRowsPerUpsert = 64;

  sqlite3* m_db;
  /// `m_upserts[n - 1]` writes n rows; prepared on first use.
  std::array<SqliteStatement, kRowsPerUpsert> m_upserts;
  SqliteStatement m_erase;
  SqliteStatement m_append;
  SqliteStatement m_clearLog;
  SqliteStatement m_begin;
  SqliteStatement m_commit;
  SqliteStatement m_rollback;

  /// Every key changed since the last fold: what the next fold writes.
  std::unordered_set<std::string, KeyHash, std::equal_to<>> m_changedKeys;
  /// Entries and bytes in the log since the last fold.
  std::size_t m_logRows = 0;
  std::size_t m_logBytes = 0;
  /// The encoding of the entry being appended; kept to reuse its memory.
  std::vector<std::uint8_t> m_entry;
};

}  // namespace cs
