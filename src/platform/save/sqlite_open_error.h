#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/save/sqlite_connection.h"

struct sqlite3;

namespace cs {

/// Why a save cannot be used, thrown by the steps of opening it only; `SqliteConnection::open`
/// turns it into its result.
struct SqliteOpenError {
  SqliteConnection::Failure failure;
  std::string reason;
};

/// Throws for the SQLite result `rc` met `during` a step of opening: a file in use or not
/// readable is unavailable, one that takes no writes is read-only, a corrupt one or one that is
/// no database is damaged.
[[noreturn]] void throwOpenError(sqlite3* db, int rc, std::string_view during);
/// `text` as one printable line for a log message: line breaks, control characters and bytes
/// outside printable ASCII (what a damaged file can put in SQLite's verdict) become \xNN.
std::string printableSaveText(std::string_view text);

/// Throws for a file that is sound to SQLite but not a save this game can read.
[[noreturn]] void throwDamaged(std::string reason);

/// Runs SQL (several statements allowed) while opening; throws on failure.
void execWhileOpening(sqlite3* db, std::string_view sql);
/// The first column of the first row of a query run while opening; throws on failure.
std::int64_t queryIntWhileOpening(sqlite3* db, std::string_view sql);
/// The first column of the first row of a query as text; throws on failure.
std::string queryTextWhileOpening(sqlite3* db, std::string_view sql);

}  // namespace cs
