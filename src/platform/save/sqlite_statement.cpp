#include "platform/save/sqlite_statement.h"

#include <sqlite3.h>

#include <utility>

namespace cs {

SqliteStatement::~SqliteStatement() {
  sqlite3_finalize(m_statement);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_statement(std::exchange(other.m_statement, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    sqlite3_finalize(m_statement);
    m_statement = std::exchange(other.m_statement, nullptr);
  }
  return *this;
}

int SqliteStatement::prepare(sqlite3* db, std::string_view sql) {
  sqlite3_finalize(m_statement);
  m_statement = nullptr;
  // PERSISTENT: these statements live as long as the connection and run on every write.
  return sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                            &m_statement, nullptr);
}

void SqliteStatement::bind(int index, std::int64_t value) {
  sqlite3_bind_int64(m_statement, index, value);
}

void SqliteStatement::bind(int index, std::string_view text) {
  // STATIC: SQLite reads the caller's bytes in place, which is safe because every run ends in
  // reset(), and that clears the bindings. A non-null pointer even for an empty view, so an
  // empty string is stored as '' and not NULL.
  sqlite3_bind_text64(m_statement, index, text.empty() ? "" : text.data(), text.size(),
                      SQLITE_STATIC, SQLITE_UTF8);
}

void SqliteStatement::bind(int index, std::span<const std::uint8_t> bytes) {
  // As for text, a non-null pointer keeps an empty blob a blob rather than NULL.
  static constexpr std::uint8_t kNothing = 0;
  sqlite3_bind_blob64(m_statement, index, bytes.empty() ? &kNothing : bytes.data(), bytes.size(),
                      SQLITE_STATIC);
}

int SqliteStatement::step() {
  return sqlite3_step(m_statement);
}

int SqliteStatement::run() {
  int rc = SQLITE_ROW;
  while (rc == SQLITE_ROW) rc = sqlite3_step(m_statement);
  reset();
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqliteStatement::reset() {
  sqlite3_reset(m_statement);
  sqlite3_clear_bindings(m_statement);
}

int SqliteStatement::columnType(int column) const {
  return sqlite3_column_type(m_statement, column);
}

std::int64_t SqliteStatement::columnInt(int column) const {
  return sqlite3_column_int64(m_statement, column);
}

std::string_view SqliteStatement::columnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
  const int bytes = sqlite3_column_bytes(m_statement, column);
  return text ? std::string_view(text, static_cast<std::size_t>(bytes)) : std::string_view();
}

std::span<const std::uint8_t> SqliteStatement::columnBlob(int column) const {
  const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_statement, column));
  const int size = sqlite3_column_bytes(m_statement, column);
  return bytes ? std::span<const std::uint8_t>(bytes, static_cast<std::size_t>(size))
               : std::span<const std::uint8_t>();
}

}  // namespace cs
