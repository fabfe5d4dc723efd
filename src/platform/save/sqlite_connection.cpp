#include "platform/save/sqlite_connection.h"

#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <system_error>

namespace cs {
namespace {

/// Marks the file as ours in the SQLite header ("CSsv"), so a foreign database is told apart
/// from an empty one without guessing from its tables.
constexpr std::int64_t kApplicationId = 0x43537376;
/// Layout version of the table below; a higher one was written by a newer game.
constexpr std::int64_t kSchemaVersion = 1;

constexpr std::int64_t kKindInt = 0;
constexpr std::int64_t kKindFloat = 1;
constexpr std::int64_t kKindString = 2;

constexpr std::string_view kCreateSchema = R"sql(
  BEGIN IMMEDIATE;
  CREATE TABLE save_entries(
    key TEXT PRIMARY KEY NOT NULL,
    kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),
    value NOT NULL
  ) WITHOUT ROWID;
  PRAGMA application_id = 1129542518;
  PRAGMA user_version = 1;
  COMMIT;
)sql";
static_assert(kApplicationId == 1129542518 && kSchemaVersion == 1, "keep kCreateSchema in step");

/// Thrown while opening only; `open()` turns it into a result.
struct OpenError {
  SqliteConnection::Failure failure;
  std::string reason;
};

[[noreturn]] void fail(sqlite3* db, int rc, std::string_view during) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    throw OpenError{SqliteConnection::Failure::Unavailable, "it is in use by another running game"};
  const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
  throw OpenError{
      damaged ? SqliteConnection::Failure::Damaged : SqliteConnection::Failure::Unavailable,
      std::string(during) + ": " + sqlite3_errmsg(db)};
}

[[noreturn]] void damaged(std::string reason) {
  throw OpenError{SqliteConnection::Failure::Damaged, std::move(reason)};
}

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
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(
      file.c_str(), &db,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
      nullptr);
  std::unique_ptr<SqliteConnection> connection(new SqliteConnection(db));
  if (rc != SQLITE_OK)
    return {nullptr, Failure::Unavailable, std::string("cannot open it: ") + sqlite3_errstr(rc)};
  try {
    connection->setUp(cache);
  } catch (const OpenError& openError) {
    cache.clear();
    return {nullptr, openError.failure, openError.reason};
  }
  return {std::move(connection), Failure::None, {}};
}

void SqliteConnection::setUp(SaveCache& cache) {
  // Until the file has passed every check, closing must not fold its log into it or delete
  // the log: a damaged file is set aside as it was found.
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  int keepLog = 1;
  sqlite3_file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
  // Set before the first read, so that WAL runs without a shared-memory file and the lock is
  // kept until the connection closes.
  exec("PRAGMA locking_mode = EXCLUSIVE");
  if (sqlite3_db_readonly(m_db, "main") == 1)
    throw OpenError{Failure::Unavailable, "the file is read-only"};
  checkIntegrity();
  checkOrCreateSchema();
  loadRows(cache);

  SqliteStatement journal;
  if (const int rc = journal.prepare(m_db, "PRAGMA journal_mode = WAL"); rc != SQLITE_OK)
    fail(m_db, rc, "switching to WAL");
  if (const int rc = journal.step(); rc != SQLITE_ROW) fail(m_db, rc, "switching to WAL");
  if (journal.columnText(0) != "wal")
    throw OpenError{Failure::Unavailable, "write-ahead logging is not available there"};
  journal.reset();
  // NORMAL in WAL mode: a commit is written to the log before it returns, so it survives the
  // process being killed; only the fsync is left to checkpoints. A power cut can lose the last
  // moments of play but never leaves a half-written transaction. FULL would fsync every write
  // the game makes, stalling frames for the rare power loss.
  exec("PRAGMA synchronous = NORMAL");
  exec("PRAGMA temp_store = MEMORY");
  // Take the write lock now rather than at the first write, so a second running game is
  // turned away at open, before it shows a save it could never store.
  exec("BEGIN IMMEDIATE");
  exec("COMMIT");
  prepareStatements();
  // A sound save is folded into one file again when the game closes it.
  sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  keepLog = 0;
  sqlite3_file_control(m_db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
}

void SqliteConnection::checkIntegrity() {
  SqliteStatement check;
  if (const int rc = check.prepare(m_db, "PRAGMA integrity_check(1)"); rc != SQLITE_OK)
    fail(m_db, rc, "checking the file");
  if (const int rc = check.step(); rc != SQLITE_ROW) fail(m_db, rc, "checking the file");
  if (const std::string_view verdict = check.columnText(0); verdict != "ok")
    damaged("integrity check failed: " + std::string(verdict));
}

void SqliteConnection::checkOrCreateSchema() {
  const std::int64_t applicationId = queryInt("PRAGMA application_id");
  const std::int64_t version = queryInt("PRAGMA user_version");
  const std::int64_t objects = queryInt("SELECT count(*) FROM sqlite_schema");
  if (applicationId == 0 && version == 0 && objects == 0) {
    exec(kCreateSchema);
    return;
  }
  if (applicationId != kApplicationId) damaged("it is not a save of this game");
  if (version > kSchemaVersion)
    throw OpenError{Failure::Unavailable, "it was written by a newer version of the game"};
  if (version != kSchemaVersion) damaged("unknown save version " + std::to_string(version));

  SqliteStatement columns;
  constexpr std::string_view kColumns =
      "SELECT group_concat(name, ',') FROM "
      "(SELECT name FROM pragma_table_info('save_entries') ORDER BY cid)";
  if (const int rc = columns.prepare(m_db, kColumns); rc != SQLITE_OK)
    fail(m_db, rc, "reading the layout");
  if (const int rc = columns.step(); rc != SQLITE_ROW) fail(m_db, rc, "reading the layout");
  if (columns.columnText(0) != "key,kind,value") damaged("its table has an unknown layout");
}

void SqliteConnection::loadRows(SaveCache& cache) {
  SqliteStatement rows;
  if (const int rc = rows.prepare(m_db, "SELECT key, kind, value FROM save_entries");
      rc != SQLITE_OK)
    fail(m_db, rc, "reading the keys");
  int rc = SQLITE_ROW;
  while ((rc = rows.step()) == SQLITE_ROW) {
    if (rows.columnType(0) != SQLITE_TEXT) damaged("it holds a key that is not text");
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
      damaged("the value of key \"" + key + "\" is malformed");
  }
  if (rc != SQLITE_DONE) fail(m_db, rc, "reading the keys");
}

void SqliteConnection::prepareStatements() {
  const std::pair<SqliteStatement*, std::string_view> statements[] = {
      {&m_erase, "DELETE FROM save_entries WHERE key = ?1"},
      {&m_begin, "BEGIN IMMEDIATE"},
      {&m_commit, "COMMIT"},
      {&m_rollback, "ROLLBACK"},
  };
  for (const auto& [statement, sql] : statements)
    if (const int rc = statement->prepare(m_db, sql); rc != SQLITE_OK)
      fail(m_db, rc, "preparing the writes");
}

std::int64_t SqliteConnection::queryInt(std::string_view sql) {
  SqliteStatement query;
  if (const int rc = query.prepare(m_db, sql); rc != SQLITE_OK)
    fail(m_db, rc, "reading the header");
  if (const int rc = query.step(); rc != SQLITE_ROW) fail(m_db, rc, "reading the header");
  return query.columnInt(0);
}

void SqliteConnection::exec(std::string_view sql) {
  const std::string text(sql);
  // A transaction left open by a failure here ends when the failed connection is closed.
  if (const int rc = sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
    fail(m_db, rc, "setting up the file");
}

bool SqliteConnection::put(std::string_view key, const SaveValue& value) {
  const SaveChange change{key, &value};
  return upsert({&change, 1});
}

bool SqliteConnection::erase(std::string_view key) {
  m_erase.bind(1, key);
  return m_erase.run() == SQLITE_OK;
}

bool SqliteConnection::putGroup(std::span<const SaveChange> changes) {
  if (m_begin.run() != SQLITE_OK) return false;
  bool stored = true;
  // Deletes go one by one (they are rare); each run of writes between them goes in batches.
  for (std::size_t first = 0; stored && first < changes.size();) {
    if (!changes[first].value) {
      stored = erase(changes[first++].key);
      continue;
    }
    std::size_t end = first;
    while (end < changes.size() && end - first < kRowsPerUpsert && changes[end].value) ++end;
    stored = upsert(changes.subspan(first, end - first));
    first = end;
  }
  if (stored && m_commit.run() == SQLITE_OK) return true;
  // A failed COMMIT can leave the transaction open; end it, or every later write would join a
  // transaction that is never committed.
  if (!sqlite3_get_autocommit(m_db)) m_rollback.run();
  return false;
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
