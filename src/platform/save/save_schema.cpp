#include "platform/save/save_schema.h"

#include <string>
#include <string_view>

#include "platform/save/sqlite_open_error.h"

namespace cs {
namespace {

/// Marks the file as ours in the SQLite header ("CSsv"), so a foreign database is told apart
/// from an empty one without guessing from its tables.
constexpr std::int64_t kApplicationId = 0x43537376;

constexpr std::string_view kCreateTables = R"sql(
  BEGIN IMMEDIATE;
  CREATE TABLE save_entries(
    key TEXT PRIMARY KEY NOT NULL,
    kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),
    value NOT NULL
  ) WITHOUT ROWID;
  CREATE TABLE save_log(seq INTEGER PRIMARY KEY, changes BLOB NOT NULL);
  PRAGMA application_id = 1129542518;
  PRAGMA user_version = 2;
  COMMIT;
)sql";

/// Version 1 to 2: the key table stays as it is, the log starts empty.
constexpr std::string_view kAddLog = R"sql(
  BEGIN IMMEDIATE;
  CREATE TABLE save_log(seq INTEGER PRIMARY KEY, changes BLOB NOT NULL);
  PRAGMA user_version = 2;
  COMMIT;
)sql";
static_assert(kApplicationId == 1129542518 && SaveSchema::kVersion == 2,
              "keep kCreateTables and kAddLog in step");

/// Each column of a table as "name type pk", in order; empty when there is no such table.
std::string columnsOf(sqlite3* db, std::string_view table) {
  return queryTextWhileOpening(
      db,
      "SELECT coalesce(group_concat(name || ' ' || type || ' ' || pk, ','), '') FROM "
      "(SELECT name, type, pk FROM pragma_table_info('" +
          std::string(table) + "') ORDER BY cid)");
}

// The key table must keep its key as the primary key, which the writes rely on to replace a
// key's row; the log must number its entries by rowid, the order they are read back in.
constexpr std::string_view kEntryColumns = "key TEXT 1,kind INTEGER 0,value  0";
constexpr std::string_view kLogColumns = "seq INTEGER 1,changes BLOB 0";

}  // namespace

std::int64_t SaveSchema::createOrCheck(sqlite3* db) {
  const std::int64_t applicationId = queryIntWhileOpening(db, "PRAGMA application_id");
  const std::int64_t version = queryIntWhileOpening(db, "PRAGMA user_version");
  const std::int64_t objects = queryIntWhileOpening(db, "SELECT count(*) FROM sqlite_schema");
  if (applicationId == 0 && version == 0 && objects == 0) {
    execWhileOpening(db, kCreateTables);
    return kVersion;
  }
  if (applicationId != kApplicationId) throwDamaged("it is not a save of this game");
  if (version > kVersion)
    throw SqliteOpenError{SqliteConnection::Failure::Unavailable,
                          "it was written by a newer version of the game"};
  if (version != 1 && version != kVersion)
    throwDamaged("unknown save version " + std::to_string(version));

  if (columnsOf(db, "save_entries") != kEntryColumns)
    throwDamaged("its table has an unknown layout");
  // A version 1 save has no log yet; a table of that name there is none of ours.
  const std::string logColumns = columnsOf(db, "save_log");
  if (version == 1 ? !logColumns.empty() : logColumns != kLogColumns)
    throwDamaged("its change log has an unknown layout");
  return version;
}

void SaveSchema::upgrade(sqlite3* db, std::int64_t version) {
  if (version == 1) execWhileOpening(db, kAddLog);
}

}  // namespace cs
