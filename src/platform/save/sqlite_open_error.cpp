/*
 * Turns SQLite failures met while a save is being opened into SqliteOpenError, so the opening
 * steps need not check result codes themselves. The exec and query helpers hand any failing code
 * to throwOpenError, which picks the failure kind and adds SQLite's own message in printable form.
 * That message is read from the connection, so no other call may use the connection between the
 * failure and the throw.
 */
#include "platform/save/sqlite_open_error.h"

#include <sqlite3.h>

#include "platform/save/sqlite_statement.h"

namespace cs {

void throwOpenError(sqlite3* db, int rc, std::string_view during) {
  // Extended result codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT (517) masks
  // to 5, SQLITE_BUSY.
  const int primary = rc & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    throw SqliteOpenError{SqliteConnection::Failure::Unavailable,
                          "it is in use by another running game"};
  const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
  // The store moves a Damaged file aside, so codes not listed here, such as SQLITE_IOERR, fall to
  // Unavailable, which leaves the file in place.
  const auto failure = damaged                      ? SqliteConnection::Failure::Damaged
                       : primary == SQLITE_READONLY ? SqliteConnection::Failure::ReadOnly
                                                    : SqliteConnection::Failure::Unavailable;
  throw SqliteOpenError{failure,
                        std::string(during) + ": " + printableSaveText(sqlite3_errmsg(db))};
}

std::string printableSaveText(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, a byte such as 0xe9 would be negative and index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

void throwDamaged(std::string reason) {
  throw SqliteOpenError{SqliteConnection::Failure::Damaged, std::move(reason)};
}

void execWhileOpening(sqlite3* db, std::string_view sql) {
  // sqlite3_exec needs a terminated string, which a view does not promise.
  const std::string text(sql);
  // A transaction left open by a failure here ends when the failed connection is closed.
  if (const int rc = sqlite3_exec(db, text.c_str(), nullptr, nullptr, nullptr); rc != SQLITE_OK)
    throwOpenError(db, rc, "setting up the file");
}

namespace {

/// Steps `query` to its first row, or throws naming what it was for.
void firstRow(sqlite3* db, SqliteStatement& query, std::string_view sql, std::string_view during) {
  if (const int rc = query.prepare(db, sql); rc != SQLITE_OK) throwOpenError(db, rc, during);
  // A query without rows gives SQLITE_DONE and throws too.
  if (const int rc = query.step(); rc != SQLITE_ROW) throwOpenError(db, rc, during);
}

}  // namespace

std::int64_t queryIntWhileOpening(sqlite3* db, std::string_view sql) {
  SqliteStatement query;
  firstRow(db, query, sql, "reading the header");
  return query.columnInt(0);
}

std::string queryTextWhileOpening(sqlite3* db, std::string_view sql) {
  SqliteStatement query;
  firstRow(db, query, sql, "reading the layout");
  // Copied here because the column's bytes go away when `query` is finalized on return.
  return std::string(query.columnText(0));
}

}  // namespace cs
