#include "platform/save/sqlite_connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <system_error>

#include "platform/save/save_log_codec.h"
#include "platform/save/save_schema.h"
#include "platform/save/sqlite_open_error.h"

namespace cs {
namespace {

constexpr std::int64_t kKindInt = 0;
constexpr std::int64_t kKindFloat = 1;
constexpr std::int64_t kKindString = 2;

}  // namespace

SqliteConnection::SqliteConnection(sqlite3* db) : m_db(db) {}

// close_v2 waits for the member statements, which are finalized after this body runs.
SqliteConnection::~SqliteConnection() {
  sqlite3_close_v2(m_db);
}

SqliteConnection::OpenResult SqliteConnection::open(const std::filesystem::path& file,
                                                    SaveCache& cache) {
  cache.clear();
  std::error_code error;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
      return {nullptr, Failure::Unavailable,
              "cannot create the folder " + file.parent_path().string() + ": " + error.message()};
  }
  std::error_code ignored;
  const std::filesystem::path walFile(file.string() + "-wal");
  const bool hadWal = std::filesystem::exists(walFile, ignored);
  // A refused open closes its connection first, then takes away the empty log file it made.
  const auto refused = [&](std::unique_ptr<SqliteConnection> failed, Failure failure,
                           std::string reason) -> OpenResult {
    failed.reset();
    std::error_code sizeError;
    if (!hadWal && std::filesystem::file_size(walFile, sizeError) == 0 && !sizeError)
      std::filesystem::remove(walFile, sizeError);
    return {nullptr, failure, std::move(reason)};
  };
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(
      file.c_str(), &db,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
      nullptr);
  std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
  if (rc != SQLITE_OK)
    return refused(std::move(connection), Failure::Unavailable,
                   std::string("cannot open it: ") + sqlite3_errstr(rc));
  try {
    connection->setUp(cache);
  } catch (const SqliteOpenError& openError) {
    cache.clear();
    return refused(std::move(connection), openError.failure, openError.reason);
  }
  return {std::move(connection), Failure::None, {}};
}

void SqliteConnection::setUp(SaveCache& cache) {
  // Until the file has passed every check, closing must not checkpoint SQLite's write-ahead log
  // into it or delete that log: a damaged file is set aside as it was found.
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  int keepLog = 1;
  sqlite3_file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
  // Set before the first read, so that WAL runs without a shared-memory file and the lock is
  // kept until the connection closes.
  execWhileOpening(m_db, "PRAGMA locking_mode = EXCLUSIVE");
  if (sqlite3_db_readonly(m_db, "main") == 1)
    throw SqliteOpenError{Failure::ReadOnly, "the file is read-only"};
  checkIntegrity();
  const std::int64_t version = SaveSchema::createOrCheck(m_db);
  loadRows(cache);
  if (version == SaveSchema::kVersion) replayLog(cache);

  SqliteStatement journal;
  if (const int rc = journal.prepare(m_db, "PRAGMA journal_mode = WAL"); rc != SQLITE_OK)
    throwOpenError(m_db, rc, "switching to WAL");
  if (const int rc = journal.step(); rc != SQLITE_ROW) throwOpenError(m_db, rc, "switching to WAL");
  if (journal.columnText(0) != "wal")
    throw SqliteOpenError{Failure::Unavailable, "write-ahead logging is not available there"};
  journal.reset();
  // NORMAL in WAL mode: a commit is written to the log before it returns, so it survives the
  // process being killed; only the fsync is left to checkpoints. A power cut can lose the last
  // moments of play but never leaves a half-written transaction. FULL would fsync every write
  // the game makes, stalling frames for the rare power loss.
  execWhileOpening(m_db, "PRAGMA synchronous = NORMAL");
  execWhileOpening(m_db, "PRAGMA temp_store = MEMORY");
  // Secure delete (on in some system builds of SQLite) zero-fills every freed page and writes it
  // out again. A fold frees every page of the log, so that would double the fold's writes, to
  // wipe nothing more secret than old car settings.
  execWhileOpening(m_db, "PRAGMA secure_delete = OFF");
  SaveSchema::upgrade(m_db, version);
  // Take the write lock now rather than at the first write, so a second running game is
  // turned away at open, before it shows a save it could never store.
  execWhileOpening(m_db, "BEGIN IMMEDIATE");
  execWhileOpening(m_db, "COMMIT");
  prepareStatements();
  // For a sound save, closing checkpoints SQLite's write-ahead log back into the one file.
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  keepLog = 0;
  sqlite3_file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
}

void SqliteConnection::checkIntegrity() {
  SqliteStatement check;
  if (const int rc = check.prepare(m_db, "PRAGMA integrity_check(1)"); rc != SQLITE_OK)
    throwOpenError(m_db, rc, "checking the file");
  if (const int rc = check.step(); rc != SQLITE_ROW) throwOpenError(m_db, rc, "checking the file");
  if (const std::string_view verdict = check.columnText(0); verdict != "ok")
    throwDamaged("integrity check failed: " + printableSaveText(verdict));
}

void SqliteConnection::loadRows(SaveCache& cache) {
  SqliteStatement rows;
  if (const int rc = rows.prepare(m_db, "SELECT key, kind, value FROM save_entries");
      rc != SQLITE_OK)
    throwOpenError(m_db, rc, "reading the keys");
  int rc = SQLITE_ROW;
  while ((rc = rows.step()) == SQLITE_ROW) {
    if (rows.columnType(0) != SQLITE_TEXT) throwDamaged("it holds a key that is not text");
    std::string key(rows.columnText(0));
    const std::int64_t kind = rows.columnType(1) == SQLITE_INTEGER ? rows.columnInt(1) : -1;
    const int valueType = rows.columnType(2);
    const std::int64_t number = valueType == SQLITE_INTEGER ? rows.columnInt(2) : 0;
    if (kind == kKindInt && valueType == SQLITE_INTEGER &&
        number >= std::numeric_limits<std::int32_t>::min() &&
        number <= std::numeric_limits<std::int32_t>::max())
      cache.set(key, static_cast<int>(number));
    else if (kind == kKindFloat && valueType == SQLITE_INTEGER && number >= 0 &&
             number <= std::numeric_limits<std::uint32_t>::max())
      cache.set(key, std::bit_cast<float>(static_cast<std::uint32_t>(number)));
    else if (kind == kKindString && valueType == SQLITE_TEXT)
      cache.set(key, std::string(rows.columnText(2)));
    else
      throwDamaged("the value of key \"" + key + "\" is malformed");
  }
  if (rc != SQLITE_DONE) throwOpenError(m_db, rc, "reading the keys");
}

void SqliteConnection::replayLog(SaveCache& cache) {
  SqliteStatement entries;
  if (const int rc = entries.prepare(m_db, "SELECT seq, changes FROM save_log ORDER BY seq");
      rc != SQLITE_OK)
    throwOpenError(m_db, rc, "reading the change log");
  int rc = SQLITE_ROW;
  while ((rc = entries.step()) == SQLITE_ROW) {
    const std::string entry = "entry " + std::to_string(entries.columnInt(0));
    if (entries.columnType(1) != SQLITE_BLOB)
      throwDamaged(entry + " of its change log is not a blob");
    const std::span<const std::uint8_t> bytes = entries.columnBlob(1);
    SaveLogDecoded decoded = SaveLogCodec::decode(bytes);
    if (!decoded.ok()) throwDamaged(entry + " of its change log is malformed: " + decoded.error);
    for (SaveLogChange& change : decoded.changes) {
      if (change.value)
        cache.set(change.key, std::move(*change.value));
      else
        cache.erase(change.key);
      noteChanged(change.key);
    }
    ++m_logRows;
    m_logBytes += bytes.size();
  }
  if (rc != SQLITE_DONE) throwOpenError(m_db, rc, "reading the change log");
}

void SqliteConnection::prepareStatements() {
  const std::pair<SqliteStatement*, std::string_view> statements[] = {
      {&m_erase, "DELETE FROM save_entries WHERE key = ?1"},
      {&m_append, "INSERT INTO save_log(changes) VALUES (?1)"},
      {&m_clearLog, "DELETE FROM save_log"},
      {&m_begin, "BEGIN IMMEDIATE"},
      {&m_commit, "COMMIT"},
      {&m_rollback, "ROLLBACK"},
  };
  for (const auto& [statement, sql] : statements)
    if (const int rc = statement->prepare(m_db, sql); rc != SQLITE_OK)
      throwOpenError(m_db, rc, "preparing the writes");
}

void SqliteConnection::noteChanged(std::string_view key) {
  // Looked up first because inserting needs a std::string; most writes repeat a known key.
  if (m_changedKeys.find(key) == m_changedKeys.end()) m_changedKeys.emplace(key);
}

bool SqliteConnection::append(std::span<const SaveChange> changes) {
  for (const SaveChange& change : changes) noteChanged(change.key);
  SaveLogCodec::encode(changes, m_entry);
  m_append.bind(1, std::span<const std::uint8_t>(m_entry));
  if (m_append.run() != SQLITE_OK) return false;
  ++m_logRows;
  m_logBytes += m_entry.size();
  return true;
}

bool SqliteConnection::fold(const SaveCache& cache) {
  std::vector<SaveChange> rows;
  rows.reserve(m_changedKeys.size());
  for (const std::string& key : m_changedKeys) rows.push_back({key, cache.find(key)});
  // Key order is the order of the table's B-tree, so neighbouring rows share pages.
  std::sort(rows.begin(), rows.end(),
            [](const SaveChange& a, const SaveChange& b) { return a.key < b.key; });
  if (m_begin.run() != SQLITE_OK) return false;
  if (writeRows(rows) && m_clearLog.run() == SQLITE_OK && m_commit.run() == SQLITE_OK) {
    m_changedKeys.clear();
    m_logRows = 0;
    m_logBytes = 0;
    return true;
  }
  // A failed COMMIT can leave the transaction open; end it, or every later write would join a
  // transaction that is never committed.
  if (!sqlite3_get_autocommit(m_db)) m_rollback.run();
  return false;
}

bool SqliteConnection::writeRows(std::span<const SaveChange> rows) {
  // Deletes go one by one (they are rare); each run of writes between them goes in batches.
  for (std::size_t first = 0; first < rows.size();) {
    if (!rows[first].value) {
      m_erase.bind(1, rows[first++].key);
      if (m_erase.run() != SQLITE_OK) return false;
      continue;
    }
    std::size_t end = first;
    while (end < rows.size() && end - first < kRowsPerUpsert && rows[end].value) ++end;
    if (!upsert(rows.subspan(first, end - first))) return false;
    first = end;
  }
  return true;
}

bool SqliteConnection::upsert(std::span<const SaveChange> rows) {
  SqliteStatement& statement = m_upserts[rows.size() - 1];
  if (!statement) {
    // Only placeholders are added for each row; keys and values are always bound.
    std::string sql = "INSERT INTO save_entries(key, kind, value) VALUES (?, ?, ?)";
    for (std::size_t row = 1; row < rows.size(); ++row) sql += ", (?, ?, ?)";
    sql += " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
    if (statement.prepare(m_db, sql) != SQLITE_OK) return false;
  }
  int parameter = 1;
  for (const SaveChange& row : rows) {
    statement.bind(parameter++, row.key);
    if (const int* number = std::get_if<int>(row.value)) {
      statement.bind(parameter++, kKindInt);
      statement.bind(parameter++, std::int64_t{*number});
    } else if (const float* real = std::get_if<float>(row.value)) {
      statement.bind(parameter++, kKindFloat);
      statement.bind(parameter++, std::int64_t{std::bit_cast<std::uint32_t>(*real)});
    } else {
      statement.bind(parameter++, kKindString);
      statement.bind(parameter++, std::get<std::string>(*row.value));
    }
  }
  return statement.run() == SQLITE_OK;
}

std::string SqliteConnection::lastError() const {
  return sqlite3_errmsg(m_db);
}

}  // namespace cs
